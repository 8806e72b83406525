#pragma once

#include "dtm/DeviceModel/communication/CommunicationService.h"
#include "dtm/Profibus/commands/ProfibusBlockStore.h"

class CAutoProfibusAccessRelease;
class CProfibusPAUtilities;
class IDTMHost;

/// Turns each read and write of a parameter into one DP-V1 read or write of the record that carries it. It connects
/// when it has to, and leaves the connection open.
class CProfibusCommunicationService final : public CCommunicationService {
public:
    CProfibusCommunicationService(CParameters& parameters, ICommonServices& services, IDTMHost& dtm);

    /// Takes the DP-V1 access out of a CProfibusBaselibraryInterfaces. Until then nothing reaches the device.
    void AddDeviceCommunication(CBaseLibraryInterfaces* interfaces) override;
    CProfibusPAUtilities* GetDeviceAccess() const { return m_access; }
    CProfibusBlockStore& GetBlockStore() { return m_blocks; }

    /// Whatever the parameter's handling. One without a read command throws.
    void ReadParameter(ParameterId id) override;

    /// An empty answer changes nothing and is no failure. Nor is an access that stays with another user.
    void ExecuteReadCommand(const CCommandIdentifier& identifier) override;
    void ExecuteWriteCommand(const CCommandIdentifier& identifier) override;
    /// Connects unless a connection stands; `held` is the caller's use of the access. Every connection of the DTM's is
    /// made here, so that the online set hears of each.
    void ConnectUnlessConnected(const CAutoProfibusAccessRelease& held);

private:
    /// Null, after Abandon, unless the identifier names a block of that direction.
    const CProfibusCommandBlock* FindBlock(const CCommandIdentifier& identifier, CommandDirection direction);
    std::wstring NameRecord(const CCommand& command) const override;
    /// The name of a failed command in the log.
    std::wstring NameOf(const CProfibusCommandBlock& block) const;
    /// Logs why a command is not run, and forgets the reads that are pending.
    void Abandon(const wchar_t* reason) const;
    /// The device may hold something that the project does not: tells the data set.
    void NoteDeviceWritten() const;
    [[noreturn]] void Fail(const wchar_t* text, const std::wstring& details, const CBaseException& error);

    IDTMHost& m_host;
    CProfibusPAUtilities* m_access = nullptr;
    CProfibusBlockStore m_blocks;
};
