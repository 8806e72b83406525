#pragma once

#include "dtm/DeviceModel/parameters/NumericParameter.h"
#include "dtm/DeviceModel/parameters/TypedParameter.h"

/// A number that is stored in single or double precision.
class CFloatingPointParameter : public CNumericParameter {
public:
    /// Not-a-number is out of every range, and so is an infinity in single precision, where an overflow leaves one.
    bool CheckValue(std::wstring& message) const override;

protected:
    using CNumericParameter::CNumericParameter;

private:
    bool Store(double raw) override;
};

using CFloatParameter = CTypedParameter<CFloatingPointParameter, ValueType::Float>;
using CDoubleParameter = CTypedParameter<CFloatingPointParameter, ValueType::Double>;
