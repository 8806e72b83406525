#pragma once

#include "dtm/DeviceModel/commands/CommandIdentifier.h"

#include <map>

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

private:
    ICommonServices& m_services;
    std::map<std::pair<ParameterId, CommandDirection>, CCommandIdentifier> m_commands;
};
