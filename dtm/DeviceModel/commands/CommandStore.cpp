#include "dtm/DeviceModel/commands/CommandStore.h"

#include "dtm/DeviceModel/common/CommonServices.h"

#include <algorithm>

std::uint32_t GetCommandLookupId(CommandId id)
{
    constexpr CommandId kFirstUnmovedId = 29'999;
    constexpr std::uint32_t kOffset = 30'000;
    return id < kFirstUnmovedId ? id + kOffset : id;
}

std::wstring GetCommandName(const INameLookup& lookup, CommandId id)
{
    const std::uint32_t lookupId = GetCommandLookupId(id);
    return lookup.HasID(lookupId) ? lookup.GetNameForID(lookupId) : NoNameFor(id);
}

std::vector<CCommandStore::Entry>::const_iterator CCommandStore::Find(CommandId id) const
{
    const auto found = std::ranges::lower_bound(m_commands, id, {}, &Entry::first);
    return found != m_commands.end() && found->first == id ? found : m_commands.end();
}

void CCommandStore::AddCommand(std::unique_ptr<CCommand> command, CommandId id)
{
    const auto at = std::ranges::lower_bound(m_commands, id, {}, &Entry::first);
    if (at != m_commands.end() && at->first == id) {
        return;
    }
    const CCommand& added = *m_commands.emplace(at, id, std::move(command))->second;
    INameLookup& lookup = m_services.GetLookup();
    if (!lookup.HasName(added.GetName())) {
        lookup.AddName(GetCommandLookupId(id), added.GetName());
    }
}

CCommand* CCommandStore::GetCommand(CommandId id) const
{
    const auto found = Find(id);
    return found != m_commands.end() ? found->second.get() : nullptr;
}

void CCommandStore::RemoveCommand(CommandId id)
{
    const auto found = Find(id);
    if (found == m_commands.end()) {
        return;
    }
    const std::unique_ptr<CCommand> command = std::move(m_commands[found - m_commands.begin()].second);
    m_commands.erase(found);
    m_services.GetLookup().RemoveName(command->GetName());
}
