#include "dtm/DeviceModel/commands/CommandSelector.h"

#include "dtm/DeviceModel/common/CommonServices.h"
#include "dtm/foundation/errors/BaseException.h"
#include "dtm/foundation/text/LanguageSupport.h"
#include "platform/text/Format.h"

namespace {

/// Whatever is not a read counts as a write.
std::pair<ParameterId, CommandDirection> MakeKey(ParameterId parameter, CommandDirection direction)
{
    return {parameter, direction == CommandDirection::Read ? direction : CommandDirection::Write};
}

} // namespace

void CCommandSelector::RegisterParameterCommand(ParameterId parameter, CommandId command, CommandDirection direction)
{
    m_commands.try_emplace(MakeKey(parameter, direction), CCommandIdentifier{command, 0});
}

CCommandIdentifier CCommandSelector::GetCommandIdentifierForParameter(ParameterId parameter,
                                                                      CommandDirection direction) const
{
    if (const auto found = m_commands.find(MakeKey(parameter, direction)); found != m_commands.end()) {
        return found->second;
    }
    const bool read = direction == CommandDirection::Read;
    m_services.GetLogger().Log(
        ModelLogLevel::Error,
        text::Format(L"No command to %s parameter with ID %d", read ? L"read" : L"write", parameter), {});
    throw CBaseException(
        L"CCommandSelector::GetCommandIdentifierForParameter",
        GetLanguageText(read ? L"COMMAND_SELECTOR_NO_COMMAND_READ" : L"COMMAND_SELECTOR_NO_COMMAND_WRITE"));
}

bool CCommandSelector::HasReadCommand(ParameterId parameter) const
{
    return m_commands.contains({parameter, CommandDirection::Read});
}

bool CCommandSelector::HasWriteCommand(ParameterId parameter) const
{
    return m_commands.contains({parameter, CommandDirection::Write});
}
