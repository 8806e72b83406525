#pragma once

#include "dtm/DeviceModel/commands/CommandIdentifier.h"

#include <utility>
#include <vector>

class ICommonServices;

/// Knows which command reads a parameter and which writes it. It is filled during start-up and only read afterwards.
class CCommandSelector {
public:
    explicit CCommandSelector(ICommonServices& services) : m_services(services) {}

    /// Of several commands for one parameter and direction, the first one serves.
    void RegisterParameterCommand(ParameterId parameter, CommandId command, CommandDirection direction);
    /// Logs and throws CBaseException when there is none.
    CCommandIdentifier GetCommandIdentifierForParameter(ParameterId parameter, CommandDirection direction) const;
    bool HasReadCommand(ParameterId parameter) const;
    bool HasWriteCommand(ParameterId parameter) const;
    /// Every command that some parameter selects in the direction, each once.
    std::vector<CCommandIdentifier> GetCommandIdentifiers(CommandDirection direction) const;

private:
    ICommonServices& m_services;
    using Key = std::pair<ParameterId, CommandDirection>;
    struct Entry {
        Key key;
        CCommandIdentifier command;
    };

    const Entry* Find(const Key& key) const;

    /// In the order of the keys: a sorted array takes a fraction of a map's memory.
    std::vector<Entry> m_commands;
};
