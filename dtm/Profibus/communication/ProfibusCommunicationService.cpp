/*
 * Carries out read and write commands on the slave by turning a command's block into a slot and an
 * index. Both directions look up the block, run the pre-actions, take exclusive use of the access,
 * connect if necessary, transfer the data and run the post-actions. AddDeviceCommunication has to
 * supply the access first, or commands are abandoned. A command that cannot start resets the
 * optimizer, while an error during the transfer goes through Fail. Writes also tell the data set
 * when the device may have changed.
 */
#include "dtm/Profibus/communication/ProfibusCommunicationService.h"

#include "dtm/DeviceModel/commands/CommandStore.h"
#include "dtm/DeviceModel/common/CommonServices.h"
#include "dtm/DeviceModel/communication/CommunicationOptimizer.h"
#include "dtm/Profibus/communication/AutoProfibusAccessRelease.h"
#include "dtm/Profibus/communication/ProfibusBaselibraryInterfaces.h"
#include "dtm/foundation/errors/Catch.h"
#include "dtm/foundation/text/LanguageSupport.h"
#include "dtm/ports/IDTMBaseCallback.h"
#include "dtm/ports/IDTMHost.h"
#include "dtm/ports/IDTMNotification.h"
#include "dtm/ports/IDataSetState.h"
#include "platform/text/Format.h"

namespace {

constexpr const wchar_t* kNoAccess = L"DeviceAccess is NULL.";
constexpr const wchar_t* kNotWorkingKey = L"COMMUNICATION_SERVICE_CORRUPTED_COMMUNICATION_NOT_WORKING";

/// Where a record lies in the slave.
struct Address {
    std::uint8_t slot = 0;
    std::uint8_t index = 0;
};

Address AddressOf(const CProfibusCommandBlock& block)
{
    // Slot and index have to lie within 0 to 255, because the casts keep only the low byte: 257
    // would address 1.
    return {static_cast<std::uint8_t>(block.GetSlot()), static_cast<std::uint8_t>(block.GetIndex())};
}

} // namespace

CProfibusCommunicationService::CProfibusCommunicationService(CParameters& parameters, ICommonServices& services,
                                                             IDTMHost& dtm)
    : CCommunicationService(parameters, &dtm.GetNotification(), services, &dtm.GetUIManager()), m_host(dtm)
{
    // Set in the body because the selector and the assembler come from the base class, which has
    // to be constructed first.
    SetOptimizer(
        std::make_unique<CCommunicationOptimizer>(GetCommandSelector(), GetCommandAssembler(), parameters, this));
}

void CProfibusCommunicationService::AddDeviceCommunication(CBaseLibraryInterfaces* interfaces)
{
    // The cast gives null for a null pointer as well as for another type, and both end in the
    // error below with m_access unchanged.
    if (const auto* profibus = dynamic_cast<CProfibusBaselibraryInterfaces*>(interfaces)) {
        m_access = &profibus->access;
        return;
    }
    LogError(L"Wrong interfaces were passed into AddDeviceCommunication.", {});
    SignalError(GetLanguageText(kNotWorkingKey));
}

void CProfibusCommunicationService::ReadParameter(ParameterId id)
{
    try {
        ExecuteReadCommand(GetReadCommandIdentifier(id));
    } catch (...) {
        GetCommonServices().GetLogger().LogInfo(L"Failed to read parameter",
                                                L"COMMUNICATION_SERVICE_ERROR_READING_PARAM");
        // Clears what this read left pending before the failure travels on to the caller.
        ResetOptimizer();
        RethrowCurrent(L"CProfibusCommunicationService::ReadParameter");
    }
}

void CProfibusCommunicationService::ExecuteReadCommand(const CCommandIdentifier& identifier)
{
    const CProfibusCommandBlock* const block = FindBlock(identifier, CommandDirection::Read);
    if (!block) {
        return;
    }
    // Runs before the exclusive use is taken, and even when there turns out to be no access.
    ExecutePossiblePreReadActions(*block);
    if (!m_access) {
        return Abandon(kNoAccess);
    }

    // Declared outside the try so that the handler can report it. It stays at slot 0, index 0 if
    // the failure came before the address was worked out, for example while connecting.
    Address address;
    try {
        std::wstring response;
        // Held to the end of the try block, so storing the response and the post-read actions
        // still run under it. On an exception it is given back before a handler runs.
        const CAutoProfibusAccessRelease access(*m_access);
        // If the use is not granted, the response stays empty and the read ends like one without
        // an answer, with no exception.
        if (access) {
            ConnectUnlessConnected(access);
            SetIsCommunicating(true);
            address = AddressOf(*block);
            response = m_access->ReadFromDevice(address.slot, address.index);
        }
        if (response.empty()) {
            // Nothing is going to arrive, and while it is pending every later read of it would be dropped.
            ResetOptimizer();
        } else {
            StoreResponse(identifier, response);
            ExecutePossiblePostReadActions(*block);
        }
        SetIsCommunicating(false);
    } catch (const CBaseException& error) {
        Fail(L"Error reading from device.",
             text::Format(L"Error during execution of read command %s (ID %d); slot %u index %u \n", NameOf(*block),
                          block->GetCommandId(), address.slot, address.index),
             error);
    } catch (...) {
        // Other exceptions are not reported here: the flag is cleared and they pass to the caller.
        SetIsCommunicating(false);
        throw;
    }
}

void CProfibusCommunicationService::ExecuteWriteCommand(const CCommandIdentifier& identifier)
{
    const CProfibusCommandBlock* const block = FindBlock(identifier, CommandDirection::Write);
    if (!block) {
        return;
    }
    ExecutePossiblePreWriteActions(*block);
    if (!m_access) {
        // Unlike a read, which only logs this, a write also signals the error.
        Abandon(kNoAccess);
        return SignalError(GetLanguageText(kNotWorkingKey));
    }

    // Once it is on its way, only a negative answer says that the device did not take it: after any other failure it
    // may hold the values, and the project must no longer claim to match it.
    bool mayHaveTaken = false;
    try {
        const CAutoProfibusAccessRelease access(*m_access);
        if (!access) {
            // Whoever asked for the write would take silence for success.
            throw CBaseException(Here(), ErrorCode::Timeout);
        }
        ConnectUnlessConnected(access);
        SetIsCommunicating(true);
        const Address address = AddressOf(*block);
        SendRequest(identifier, [&](std::wstring_view request) {
            // Set immediately before the transfer, so a failure to get the access, to connect or
            // to prepare the request leaves it false.
            mayHaveTaken = true;
            m_access->WriteToDevice(address.slot, address.index, request);
        });
        ExecutePossiblePostWriteActions(*block);
        // If a post-write action throws, this is skipped, but the flag is already set and the
        // handlers below make the note instead.
        NoteDeviceWritten();
        SetIsCommunicating(false);
    } catch (const CBaseException& error) {
        // A timeout from the refused access finds the flag false and notes nothing. After sending,
        // Dpv1Error notes nothing either, while any other code does.
        if (mayHaveTaken && error.GetErrorCode() != ErrorCode::Dpv1Error) {
            // Without putting another failure in place of this one.
            CatchAndLog(Here(), [this] { NoteDeviceWritten(); });
        }
        Fail(L"Error writing to device.",
             text::Format(L"Error during execution of write command %s (ID %d)\n", NameOf(*block),
                          block->GetCommandId()),
             error);
    } catch (...) {
        if (mayHaveTaken) {
            CatchAndLog(Here(), [this] { NoteDeviceWritten(); });
        }
        SetIsCommunicating(false);
        throw;
    }
}

void CProfibusCommunicationService::NoteDeviceWritten() const
{
    // Without a data set there is nothing to mark.
    if (IDataSetState* const set = m_host.GetCallback().Callback_GetDataSet()) {
        set->NoteDeviceWritten();
    }
}

// The unnamed parameter makes callers hold an access object before connecting. It does not show
// whether the use was granted, so both callers test that first.
void CProfibusCommunicationService::ConnectUnlessConnected(const CAutoProfibusAccessRelease&)
{
    if (!m_access->IsConnected()) {
        Connect([this] { m_access->QuickConnect(); });
    }
}

const CProfibusCommandBlock* CProfibusCommunicationService::FindBlock(const CCommandIdentifier& identifier,
                                                                      CommandDirection direction)
{
    // The cast turns an unknown id and a command that is no block into the same null. In each
    // failing case the command is abandoned here, so callers simply return.
    const auto* block =
        dynamic_cast<const CProfibusCommandBlock*>(GetCommandAssembler().GetCommand(identifier.commandId));
    if (!block) {
        Abandon(L"Command to execute is NULL.");
        return nullptr;
    }
    if (block->GetDirection() != direction) {
        Abandon(direction == CommandDirection::Read
                    ? L"ExecuteReadCommand is called even though it is not a read command."
                    : L"ExecuteWriteCommand is called even though it is not a write command.");
        return nullptr;
    }
    return block;
}

std::wstring CProfibusCommunicationService::NameRecord(const CCommand& command) const
{
    const auto* block = dynamic_cast<const CProfibusCommandBlock*>(&command);
    // Names a record by its index alone, without the slot; a command that is no block gets an
    // empty name.
    return block ? text::Format(GetLanguageText(L"PROFIBUS_RECORD_NAME"), block->GetIndex()) : std::wstring();
}

std::wstring CProfibusCommunicationService::NameOf(const CProfibusCommandBlock& block) const
{
    return GetCommandName(GetCommonServices().GetLookup(), block.GetCommandId());
}

void CProfibusCommunicationService::Abandon(const wchar_t* reason) const
{
    // The command will not run, so it must not stay pending in the optimizer. Nothing is thrown,
    // and the caller returns normally.
    ResetOptimizer();
    LogError(reason, {});
}

void CProfibusCommunicationService::Fail(const wchar_t* text, const std::wstring& details, const CBaseException& error)
{
    // The details are logged before the error is handed on.
    LogError(text, details);
    SignalSyncronizerCommunicationError(error);
}
