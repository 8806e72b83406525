#include "dtm/DeviceModel/commands/CommandSelector.h"

#include "dtm/DeviceModel/common/CommonServices.h"
#include "dtm/foundation/errors/BaseException.h"
#include "dtm/foundation/text/LanguageSupport.h"
#include "platform/text/Format.h"

#include <algorithm>

namespace {

/// Whatever is not a read counts as a write.
std::pair<ParameterId, CommandDirection> MakeKey(ParameterId parameter, CommandDirection direction)
{
    return {parameter, direction == CommandDirection::Read ? direction : CommandDirection::Write};
}

} // namespace

void CCommandSelector::RegisterParameterCommand(ParameterId parameter, CommandId command, CommandDirection direction)
{
    const Key key = MakeKey(parameter, direction);
    const auto at = std::ranges::lower_bound(m_commands, key, {}, &Entry::key);
    if (at == m_commands.end() || at->key != key) {
        m_commands.insert(at, {key, CCommandIdentifier{command, 0}});
    }
}

const CCommandSelector::Entry* CCommandSelector::Find(const Key& key) const
{
    const auto found = std::ranges::lower_bound(m_commands, key, {}, &Entry::key);
    return found != m_commands.end() && found->key == key ? &*found : nullptr;
}

CCommandIdentifier CCommandSelector::GetCommandIdentifierForParameter(ParameterId parameter,
                                                                      CommandDirection direction) const
{
    if (const Entry* found = Find(MakeKey(parameter, direction))) {
        return found->command;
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
    return Find({parameter, CommandDirection::Read}) != nullptr;
}

bool CCommandSelector::HasWriteCommand(ParameterId parameter) const
{
    return Find({parameter, CommandDirection::Write}) != nullptr;
}

std::vector<CCommandIdentifier> CCommandSelector::GetCommandIdentifiers(CommandDirection direction) const
{
    const CommandDirection wanted = MakeKey(0, direction).second;
    std::vector<CCommandIdentifier> commands;
    for (const Entry& entry : m_commands) {
        if (entry.key.second == wanted && std::ranges::find(commands, entry.command) == commands.end()) {
            commands.push_back(entry.command);
        }
    }
    return commands;
}
