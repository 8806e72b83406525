/*
 * Runs the steps that an upload and a download have in common, and leaves the moving of values to
 * the virtual functions. Perform takes hold of the offline set, has the device identified, holds
 * that connection while the values move, and lets go of both before Conclude. A refusal or an
 * exception on the way leaves the outcome at Failed. Cancelling goes by request id under a mutex:
 * SetInvokeId names the next request, Perform makes it the running one, and Cancel only marks it,
 * so a Transfer has to ask IsCancelled to notice.
 */
#include "dtm/DeviceModel/transfer/TransferService.h"

#include "dtm/DeviceModel/common/CommonServices.h"
#include "dtm/DeviceModel/communication/ICommunication.h"
#include "dtm/DeviceModel/memory/Parameters.h"
#include "dtm/DeviceModel/transfer/OfflineSetOwner.h"
#include "dtm/foundation/errors/Catch.h"
#include "dtm/foundation/text/LanguageSupport.h"
#include "dtm/ports/IDTMBaseCallback.h"
#include "dtm/ports/IDTMHost.h"
#include "dtm/ports/IDTMNotification.h"
#include "platform/text/Format.h"

#include <algorithm>
#include <utility>

namespace {

/// The device gets this long between its identification and the first record.
constexpr DWORD kPauseAfterIdentificationMs = 20;

/// The device was checked on the connection that is open now. Whatever answers on a new one, the same actuator or
/// another of the type, the check cannot tell them apart: the transfer goes over this connection or ends.
class CCheckedConnection {
public:
    explicit CCheckedConnection(ICommunication& communication) : m_communication(communication)
    {
        m_communication.HoldConnection();
    }
    CCheckedConnection(const CCheckedConnection&) = delete;
    CCheckedConnection& operator=(const CCheckedConnection&) = delete;
    ~CCheckedConnection() { Release(); }

    /// False when the transfer lost it.
    bool Release() { return !std::exchange(m_held, false) || m_communication.ReleaseConnection(); }

private:
    ICommunication& m_communication;
    // True until the first Release. A later one, such as the destructor's after an explicit call,
    // leaves the connection alone and answers true.
    bool m_held = true;
};

} // namespace

CTransferService::CTransferService(const CUpDownLoadEnvironment& environment, COfflineSetOwner::TransferKind kind,
                                   std::wstring_view progressKey, std::wstring_view unappliedKey)
    : m_environment(environment), m_kind(kind), m_progressKey(progressKey), m_unappliedKey(unappliedKey)
{
}

void CTransferService::RemoveParameter(ParameterId id)
{
    // Takes out the first occurrence only: 5, 8, 5 becomes 8, 5, and ContainsParameter still finds
    // 5.
    if (const auto found = std::ranges::find(m_ids, id); found != m_ids.end()) {
        m_ids.erase(found);
    }
}

bool CTransferService::ContainsParameter(ParameterId id) const
{
    return std::ranges::find(m_ids, id) != m_ids.end();
}

void CTransferService::SetInvokeId(std::wstring_view invokeId)
{
    const std::scoped_lock lock(m_mutex);
    m_nextId = invokeId;
    // A frame may use an id again, and the cancel was meant for its earlier request.
    if (m_cancelledId != m_runningId) {
        // The mark of a transfer that still runs stays, whatever the next request is called, so
        // that the running one can still see it.
        m_cancelledId.reset();
    }
}

bool CTransferService::Cancel(std::wstring_view invokeId)
{
    const std::scoped_lock lock(m_mutex);
    if (invokeId != m_nextId && invokeId != m_runningId) {
        return false;
    }
    m_cancelledId = invokeId;
    return true;
}

bool CTransferService::ConfirmUnappliedData() const
{
    return m_environment.offlineSet.ConfirmDiscard(m_progressKey, m_unappliedKey);
}

bool CTransferService::IsCancelled() const
{
    const std::scoped_lock lock(m_mutex);
    // The first test is needed because two empty optionals compare equal: without it, no cancel
    // and no running request would count as cancelled.
    return m_cancelledId && m_cancelledId == m_runningId;
}

bool CTransferService::Perform(const CLocation& location, bool& cancelled, bool& declined)
{
    // Optional, so that the hold can end before Conclude instead of at the end of the function.
    std::optional<COfflineSetOwner::CTransfer> transfer;
    transfer.emplace(m_environment.offlineSet, m_kind);
    {
        const std::scoped_lock lock(m_mutex);
        // The id is copied, not moved, and a mark set on it before this point stays: a request
        // cancelled before its start is cancelled from its first check on.
        m_runningId = m_nextId;
    }

    Outcome outcome = Outcome::Failed;
    const CBaseException failure = StoreAndLog(location, [&] {
        if (const std::optional<std::wstring> refusal = Refusal()) {
            m_environment.dtm.GetNotification().SignalError(*refusal);
            return;
        }
        // Only now is the station that the DTM names the one that the whole transfer reaches.
        m_environment.dtm.GetCallback().Callback_OnTransferBegun();
        ReportProgress(0);
        if (!m_environment.dtm.GetCallback().Callback_IdentifyDevice()) {
            ReportProgress(kComplete);
            m_environment.dtm.GetNotification().SignalError(GetLanguageText(L"ERROR_CONNECTED_DEVICE"));
            return;
        }
        CCheckedConnection connection(m_environment.communication);
        outcome = TransferOnOfflineSet(location, *transfer);
        if (!connection.Release()) {
            m_environment.dtm.GetNotification().SignalError(GetLanguageText(L"TRANSFER_CONNECTION_LOST"));
        }
        if (outcome == Outcome::Done) {
            transfer->Succeeded();
        }
        // The set is whole again before anything of it is published.
        transfer.reset();
        Conclude(outcome);
    });
    // Ends the hold after an early return or an exception in the steps above; on the full path it
    // has ended already and this does nothing.
    transfer.reset();

    const std::scoped_lock lock(m_mutex);
    // Only the mark of the request that ends here goes. One set meanwhile on the request named
    // next waits for that transfer.
    if (m_cancelledId == m_runningId) {
        m_cancelledId.reset();
    }
    m_runningId.reset();
    cancelled = outcome == Outcome::Cancelled;
    // An exception, for instance from Conclude, turns Declined into a plain failure and Done into
    // false, while Cancelled is still told as cancelled.
    declined = outcome == Outcome::Declined && !failure.IsSet();
    return outcome == Outcome::Done && !failure.IsSet();
}

CTransferService::Outcome CTransferService::TransferOnOfflineSet(const CLocation& location,
                                                                 const COfflineSetOwner::CTransfer& transfer)
{
    Sleep(kPauseAfterIdentificationMs);

    Outcome outcome = Outcome::Failed;
    // Catches here as well as in Perform, so that an exception from RefusalByDevice or Transfer
    // still lets Perform release the connection, end the hold and call Conclude. The assignment in
    // the lambda is then never reached, and the outcome stays Failed.
    StoreAndLog(location, [&] {
        if (const std::optional<std::wstring> refusal = RefusalByDevice()) {
            m_environment.dtm.GetNotification().SignalError(*refusal);
            return;
        }
        transfer.Move([&] { outcome = Transfer(transfer); });
    });
    return outcome;
}

IVirtualMemory& CTransferService::OfflineSet() const
{
    return m_environment.parameters.GetMemory(kOfflineMemory);
}

void CTransferService::ReportProgress(std::size_t percent) const
{
    m_environment.dtm.GetNotification().SignalProgress(GetLanguageText(m_progressKey),
                                                       static_cast<std::int16_t>(percent), percent != kComplete);
}

bool CTransferService::ReportIfEmpty() const
{
    if (m_ids.empty()) {
        // Reports 50, not 100, since at kComplete the frame would close its progress display.
        ReportProgress(kComplete / 2);
    }
    return m_ids.empty();
}

void CTransferService::LogFailure(std::wstring_view text, std::wstring_view formatKey, ParameterId id) const
{
    // The text of the key gets the parameter's name first and its id second.
    m_environment.commonServices.GetLogger().Log(
        ModelLogLevel::Error, std::wstring(text),
        text::Format(GetLanguageText(formatKey), m_environment.communication.NameParameter(id), id));
}
