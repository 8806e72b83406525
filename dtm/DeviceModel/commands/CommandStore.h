#pragma once

#include "dtm/DeviceModel/commands/Command.h"

#include <utility>
#include <vector>

class ICommonServices;
class INameLookup;

/// The id under which the lookup knows the name of a command. Commands share the lookup with the parameters, so small
/// command ids are moved out of their way.
std::uint32_t GetCommandLookupId(CommandId id);

/// The name that the lookup has for a command. Where it has none, the command is named by its own id, not by the id
/// it was moved to.
std::wstring GetCommandName(const INameLookup& lookup, CommandId id);

/// Owns the device's commands, and keeps their names in the lookup.
class CCommandStore {
public:
    explicit CCommandStore(ICommonServices& services) : m_services(services) {}

    /// An id keeps its first command.
    void AddCommand(std::unique_ptr<CCommand> command, CommandId id);
    /// Null for an unknown id.
    CCommand* GetCommand(CommandId id) const;
    void RemoveCommand(CommandId id);

private:
    ICommonServices& m_services;
    using Entry = std::pair<CommandId, std::unique_ptr<CCommand>>;

    std::vector<Entry>::const_iterator Find(CommandId id) const;

    /// In the order of the ids: a sorted array takes a fraction of a map's memory.
    std::vector<Entry> m_commands;
};
