#include "dtm/DeviceModel/parameters/FloatingPointParameter.h"

#include <cmath>

bool CFloatingPointParameter::CheckValue(std::wstring& message) const
{
    const double value = GetValueWrapper().GetDouble();
    if (std::isnan(value) || (std::isinf(value) && GetValueType() == ValueType::Float)) {
        message = GetOutOfRangeText();
        return false;
    }
    return CNumericParameter::CheckValue(message);
}

bool CFloatingPointParameter::Store(double raw)
{
    if (GetValueType() == ValueType::Float) {
        GetValueWrapper().SetFloat(static_cast<float>(raw));
    } else {
        GetValueWrapper().SetDouble(raw);
    }
    return true;
}
