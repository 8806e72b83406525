#include "dtm/DeviceModel/commands/CommandData.h"

#include "dtm/DeviceModel/parameters/StringParameter.h"
#include "dtm/foundation/log/Logger.h"

#include <algorithm>

std::vector<std::uint8_t> SwapByteOrder(const CPrimitiveParameter& parameter, ByteView value)
{
    std::vector<std::uint8_t> bytes(value.begin(), value.end());
    if (!parameter.TravelsInStoredOrder()) {
        std::ranges::reverse(bytes);
    }
    return bytes;
}

void TraceParameter(const CLocation& location, const CPrimitiveParameter& parameter)
{
    const auto* string = dynamic_cast<const CStringParameter*>(&parameter);
    const bool secret = string && string->IsPassword();
    Log(LogLevel::Trace, location, L"Parameter name" + parameter.GetName(),
        secret ? L"***" : parameter.GetEngineeringValue());
}
