#include "dtm/product/cyclic/ProfibusChannelInitializer.h"

#include "dtm/Profibus/modules/IProfibusModuleManager.h"
#include "interfaces/ParameterIds.h"

#include <iterator>

namespace {

using enum SignalType;

constexpr std::size_t kWord = 16;

// clang-format off
constexpr ProcessValue kProcessValues[] = {
    {L"PARAMETER_ACT_SETPOINT",         1, Output, DataType::Unsigned,        0, kWord},
    {L"PARAMETER_ACT_COMMAND",          2, Output, DataType::Unsigned,       16, kWord},
    {L"PARAMETER_NW_CTRL_RLY_COMMAND",  3, Output, DataType::BitEnumerator,  32, kWord},
    {L"PARAMETER_ACT_POSITION",         4, Input,  DataType::Unsigned,        0, kWord},
    {L"PARAMETER_ACT_TORQUE",           5, Input,  DataType::Unsigned,       16, kWord},
    {L"PARAMETER_ACT_STATUS",           6, Input,  DataType::BitEnumerator,  32, kWord},
    {L"PARAMETER_ACT_FAULTS",           7, Input,  DataType::BitEnumerator,  48, kWord},
    {L"PARAMETER_ACT_INDICATIONS",      8, Input,  DataType::BitEnumerator,  64, kWord},
    {L"PARAMETER_USER_IO",              9, Input,  DataType::BitEnumerator,  80, kWord},
    {L"PARAMETER_NW_STATUS",           10, Input,  DataType::BitEnumerator,  96, kWord},
    {L"PARAMETER_AD_IND_1",            11, Input,  DataType::Unsigned,      112, kWord},
    {L"PARAMETER_AD_IND_2",            12, Input,  DataType::Unsigned,      128, kWord},
    {L"PARAMETER_AD_IND_3",            13, Input,  DataType::Unsigned,      144, kWord},
    {L"PARAMETER_AD_IND_4",            14, Input,  DataType::Unsigned,      160, kWord},
};

/// A parameter, with a mark under the id of each module that carries it.
struct ModuleRow {
    ParameterId parameter;
    std::string_view modules;
};

constexpr ModuleRow kModuleRows[] = {
    //                                     1111
    //                            1234567890123
    {Param::kSetpoint,           "xxxxxxxxx.xxx"},
    {Param::kCommand,            "xxxxx.xxxxx.x"},
    {Param::kRelayCommand,       "x.....x.x.x.."},
    {Param::kPosition,           "x.xxxx..xxx.x"},
    {Param::kTorque,             "x.xxxx..xxx.x"},
    {Param::kStatus,             "xxxxxxxxxxxxx"},
    {Param::kFaults,             "xxxxxxxxxxxxx"},
    {Param::kIndications,        "x...xxxxxxx.."},
    {Param::kUserIo,             "x..x..xx.xx.."},
    {Param::kNetworkStatus,      "xxxxxxxxxxxxx"},
    {Param::kAdIndicator1,       "..........xxx"},
    {Param::kAdIndicator2,       "..........xxx"},
    {Param::kAdIndicator3,       "..........xxx"},
    {Param::kAdIndicator4,       "..........xxx"},
};
// clang-format on

} // namespace

std::span<const ProcessValue> GetProcessValues()
{
    return kProcessValues;
}

void CProfibusChannelInitializer::Initialize()
{
    for (const ModuleRow& row : kModuleRows) {
        for (ModuleId id = 1; id <= std::ssize(row.modules); ++id) {
            CProfibusModule* const module = m_modules.GetModule(id);
            if (module && row.modules[id - 1] == 'x') {
                module->processParameterIds.push_back(row.parameter);
            }
        }
    }
}
