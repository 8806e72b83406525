#include "dtm/DeviceModel/parameters/IntegerParameter.h"

#include <cmath>

bool CIntegerParameter::Store(double raw)
{
    const double rounded = std::round(raw);
    const ValueTypeTraits natural = TraitsOf(GetValueType());
    const bool fits = rounded >= natural.minimum && rounded <= natural.maximum;
    if (!fits) {
        return false;
    }
    if (IsSignedType(GetValueType())) {
        GetValueWrapper().SetInt32(static_cast<std::int32_t>(rounded));
    } else {
        GetValueWrapper().SetUInt32(static_cast<std::uint32_t>(rounded));
    }
    return true;
}
