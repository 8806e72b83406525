#include "dtm/product/cyclic/ProfibusUserParameterInitializer.h"

#include "dtm/DeviceModel/parameters/ParameterFactory.h"
#include "dtm/Profibus/modules/IProfibusModuleManager.h"
#include "platform/text/Format.h"

namespace {

struct UserParameter {
    ParameterId id;
    /// Its name is made of this.
    int number;
    ValueType type;
    double defaultValue;
};

// clang-format off
constexpr UserParameter kUserParameters[] = {
    {900,  1, ValueType::UInt8,   1},
    {301,  2, ValueType::UInt8,   0},
    {302,  3, ValueType::UInt8,   0},
    {303,  4, ValueType::UInt8,   0},
    {304,  5, ValueType::UInt32,  0},
    {305,  6, ValueType::UInt8,   0},
    {306,  7, ValueType::UInt32,  0},
    {307,  8, ValueType::UInt8,  60},
    {308,  9, ValueType::UInt8,   0},
    {313, 14, ValueType::UInt32, 20},
    {314, 15, ValueType::UInt32, 50},
};
// clang-format on

constexpr CNumericRange kRange{-128, 127};

} // namespace

void CProfibusUserParameterInitializer::Initialize()
{
    CParameterFactory factory(m_memory, &m_services);
    for (const UserParameter& row : kUserParameters) {
        const std::wstring name = text::Format(L"User_Parameter%d", row.number);
        CNumericParameter& parameter = *factory.CreateNumericParameterWithRange(row.id, name, row.type, kRange.minimum,
                                                                                kRange.maximum, 1, row.defaultValue);
        parameter.SetLabel(name + L"_Label");
        parameter.SetHelp({});
        parameter.SetHandling(ParameterHandling::Read);
        parameter.EnableChangeNotification(true);
        m_modules.AddUserParameterId(row.id);
    }
}
