#pragma once

#include "dtm/DeviceModel/parameters/ParameterBase.h"

/// A parameter that only points to something else. It has no bytes and refuses every entry.
class CValuelessParameter : public CParameterBase {
public:
    std::size_t GetValueSize() const final { return 0; }
    ByteView GetValueBytes() const final { return {}; }
    /// These two throw std::logic_error.
    void SetValueBytes(ByteView bytes) final;
    const CValueWrapper& GetValueWrapper() const final;

    std::wstring GetEngineeringValue() const final { return {}; }
    bool SetFromEngineeringValue(const std::wstring&, std::wstring&) final { return false; }
    std::wstring GetUnit() const final { return {}; }

protected:
    using CParameterBase::CParameterBase;
};
