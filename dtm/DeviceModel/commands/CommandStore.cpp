#include "dtm/DeviceModel/commands/CommandStore.h"

#include "dtm/DeviceModel/common/CommonServices.h"

namespace {

/// Commands share the lookup with the parameters, so small command ids are moved out of their way.
std::uint32_t GetLookupId(CommandId id)
{
    constexpr CommandId kFirstUnmovedId = 29'999;
    constexpr std::uint32_t kOffset = 30'000;
    return id < kFirstUnmovedId ? id + kOffset : id;
}

} // namespace

void CCommandStore::AddCommand(std::unique_ptr<CCommand> command, CommandId id)
{
    const auto [entry, added] = m_commands.try_emplace(id, std::move(command));
    INameLookup& lookup = m_services.GetLookup();
    if (added && !lookup.HasName(entry->second->GetName())) {
        lookup.AddName(GetLookupId(id), entry->second->GetName());
    }
}

CCommand* CCommandStore::GetCommand(CommandId id) const
{
    const auto found = m_commands.find(id);
    return found != m_commands.end() ? found->second.get() : nullptr;
}

void CCommandStore::RemoveCommand(CommandId id)
{
    if (const auto entry = m_commands.extract(id)) {
        m_services.GetLookup().RemoveName(entry.mapped()->GetName());
    }
}
