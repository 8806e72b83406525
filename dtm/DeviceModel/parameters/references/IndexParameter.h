#pragma once

#include "dtm/DeviceModel/parameters/PrimitiveParameter.h"
#include "dtm/DeviceModel/parameters/TypedParameter.h"

/// An unsigned number that selects the element with that index in a CHARTIndexArray of the same set.
class CIndexParameter : public CPrimitiveParameter {
public:
    ParameterId GetIndexArrayId() const { return m_indexArrayId; }
    void SetIndexArrayId(ParameterId id);
    std::uint32_t GetValue() const { return GetValueWrapper().GetUInt32(); }

    void Initialize() override;
    bool SetFromEngineeringValue(const std::wstring& text, std::wstring& message) override;

protected:
    using CPrimitiveParameter::CPrimitiveParameter;

private:
    ParameterId m_indexArrayId = 0;
};

using CIndex8Parameter = CTypedParameter<CIndexParameter, ValueType::Index8>;
using CIndex16Parameter = CTypedParameter<CIndexParameter, ValueType::Index16>;
using CIndex24Parameter = CTypedParameter<CIndexParameter, ValueType::Index24>;
using CIndex32Parameter = CTypedParameter<CIndexParameter, ValueType::Index32>;
