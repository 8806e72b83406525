#pragma once

#include "dtm/DeviceModel/commands/CommandIdentifier.h"

#include <memory>
#include <string>
#include <vector>

class CCommandAssembler;
class CCommandSelector;
class ICommunicationOptimizer;
class IVirtualMemory;

/// A wish to read or write one parameter.
struct CommunicationRequest {
    CommandDirection kind = CommandDirection::Read;
    ParameterId parameterId = 0;
};

/// Moves parameters between the selected set and the device. The calls wait for the device, and throw CBaseException
/// when they fail.
class ICommunication {
public:
    virtual ~ICommunication() = default;
    virtual void ReadParameter(ParameterId id) = 0;
    virtual void WriteParameter(ParameterId id, bool refreshDependents) = 0;
    virtual void HandleCommunicationRequest(const CommunicationRequest& request) = 0;
    /// Null when there is none.
    virtual ICommunicationOptimizer* GetOptimizer() const = 0;
    virtual void SetOptimizer(std::unique_ptr<ICommunicationOptimizer> optimizer) = 0;
    /// How a message names the parameter: by a text that reads, never by an empty one.
    virtual std::wstring NameParameter(ParameterId id) const = 0;
    /// The parameters of the set that the record of a read or a write of the parameter carries, the parameter among
    /// them; none where it has no such command.
    virtual std::vector<ParameterId> CarriedBy(ParameterId id, CommandDirection direction,
                                               const IVirtualMemory& set) const = 0;
    /// Until ReleaseConnection, no exchange connects anew: whatever answers on a new connection has not been checked,
    /// so an exchange that would need one fails before anything goes out or comes in.
    virtual void HoldConnection() = 0;
    /// False when an exchange failed for it since HoldConnection.
    virtual bool ReleaseConnection() = 0;
};

/// Communication that works by running the commands that carry the parameters.
class ICommandBasedCommunication {
public:
    virtual ~ICommandBasedCommunication() = default;
    virtual CCommandAssembler& GetCommandAssembler() = 0;
    virtual CCommandSelector& GetCommandSelector() = 0;
    virtual void ExecuteReadCommand(const CCommandIdentifier& identifier) = 0;
    virtual void ExecuteWriteCommand(const CCommandIdentifier& identifier) = 0;
    /// These two throw for a parameter that has no such command.
    virtual CCommandIdentifier GetReadCommandIdentifier(ParameterId id) const = 0;
    virtual CCommandIdentifier GetWriteCommandIdentifier(ParameterId id) const = 0;
};
