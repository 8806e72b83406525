#pragma once

#include "interfaces/Protocol.h"
#include "interfaces/ValueType.h"

#include <cstdint>
#include <string>

/// What the DTM last said about one parameter. The texts change with the next refresh: copy what is to be kept.
class IParameterDescription {
public:
    virtual ~IParameterDescription() = default;

    virtual const std::wstring& GetLabel() const = 0;
    virtual const std::wstring& GetTooltip() const = 0;
    virtual const std::wstring& GetValue() const = 0;
    virtual const std::wstring& GetUnit() const = 0;
    virtual const std::wstring& GetName() const = 0;
    virtual ValueType GetValueType() const = 0;

    /// Asks the DTM again. A failing call throws; an answer that is no description changes nothing.
    virtual void Refresh(ViewType viewType) = 0;
};

/// Where views get the descriptions of parameters.
class IDirectParameterAccess {
public:
    virtual ~IDirectParameterAccess() = default;

    /// The current description, which stays the callee's. Null for a kind of parameter that has no descriptor.
    virtual IParameterDescription* GetParameterDescription(ViewType viewType, uint32_t parameterId) = 0;
};
