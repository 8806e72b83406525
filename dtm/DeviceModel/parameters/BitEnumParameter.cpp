#include "dtm/DeviceModel/parameters/BitEnumParameter.h"

#include <stdexcept>

void CBitEnumParameter::Initialize()
{
    GetValueWrapper().SetUInt32(GetDefaultValue().value_or(0));
}

std::uint32_t CBitEnumParameter::GetValueAt(std::size_t index) const
{
    if (index >= GetEntryCount()) {
        throw std::runtime_error("Invalid index");
    }
    return GetEntries()[index].GetValue();
}

bool CBitEnumParameter::Enter(std::uint32_t value)
{
    GetValueWrapper().SetUInt32(value);
    return true;
}
