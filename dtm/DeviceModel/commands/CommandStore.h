#pragma once

#include "dtm/DeviceModel/commands/Command.h"

#include <map>

class ICommonServices;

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
    std::map<CommandId, std::unique_ptr<CCommand>> m_commands;
};
