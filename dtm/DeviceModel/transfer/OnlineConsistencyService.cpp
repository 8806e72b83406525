/*
 * Reads the selected parameters from the device one by one and has the set's owner note a snapshot
 * only once every read went through. CreateConsistentOnlineDataSet drives a run: start signal,
 * registration with the optimizer, reads with retries, end signal. A cancel is a flag, looked at
 * before the start and before each parameter; it ends the run by an exception, as a failed read
 * does, so one catch serves both. The flag stands until SignalEnd clears it.
 */
#include "dtm/DeviceModel/transfer/OnlineConsistencyService.h"

#include "dtm/DeviceModel/communication/CommunicationOptimizer.h"
#include "dtm/DeviceModel/communication/OnlineSetOwner.h"
#include "dtm/DeviceModel/communication/ICommunication.h"
#include "dtm/DeviceModel/memory/IVirtualMemory.h"
#include "dtm/foundation/errors/Catch.h"
#include "dtm/foundation/text/LanguageSupport.h"
#include "dtm/ports/IDTMHost.h"
#include "dtm/ports/IDTMNotification.h"
#include "dtm/ports/IUIManager.h"
#include "platform/text/Numbers.h"

namespace {

constexpr int kAttemptsPerRead = 5;
constexpr std::int16_t kComplete = 100;

} // namespace

// Keeps the order of the ids that remain: if RegisterRead refuses 7 out of 4, 7 and 9, the answer
// is 4 and 9. Without an optimizer the ids come back as they are.
std::vector<ParameterId> RegisterReads(ICommunication& communication, std::vector<ParameterId> ids)
{
    ICommunicationOptimizer* const optimizer = communication.GetOptimizer();
    if (!optimizer) {
        return ids;
    }
    std::vector<ParameterId> needed;
    for (const ParameterId id : ids) {
        if (optimizer->RegisterRead(id)) {
            optimizer->AddPending(id);
            needed.push_back(id);
        }
    }
    return needed;
}

COnlineConsistencyService::COnlineConsistencyService(ICommunication& communication, IVirtualMemory& onlineSet,
                                                     COnlineSetOwner& owner, IDTMHost& dtm)
    : m_communication(communication), m_onlineSet(onlineSet), m_owner(owner), m_dtm(dtm)
{
}

bool COnlineConsistencyService::IsOnlineDataSetConsistent() const
{
    return m_owner.HoldsSnapshot();
}

void COnlineConsistencyService::InvalidateOnlineDataSet()
{
    m_owner.ForgetSnapshot();
}

void COnlineConsistencyService::SetOnlineDataSetConsistent()
{
    m_owner.NoteSnapshot(m_owner.Device());
}

bool COnlineConsistencyService::CreateConsistentOnlineDataSet()
{
    bool success = false;
    // The device at its start: a new connection meanwhile makes what it read old.
    const std::uint64_t device = m_owner.Device();
    try {
        SignalStart();
        ReadSelectedParameters();
        // What was read is in the set already: its owner took every answer, and tells the parameters' hooks.
        m_owner.NoteSnapshot(device);
        success = true;
    } catch (...) {
        // A failed read has been reported where it failed.
        if (ICommunicationOptimizer* const optimizer = m_communication.GetOptimizer()) {
            // Ids that were registered but not read may still be pending. Left so, RegisterReads
            // could take them for covered in the next run and leave them out.
            optimizer->Reset();
        }
    }
    if (!success) {
        // A run that broke off may have replaced part of the values, so an earlier snapshot no
        // longer holds either.
        m_owner.ForgetSnapshot();
    }
    SignalEnd(success);
    return success;
}

void COnlineConsistencyService::AbortIfCancelled(const CLocation& location) const
{
    if (m_cancelRequested) {
        throw CBaseException(location, L"Online Consistency Aborted");
    }
}

void COnlineConsistencyService::SignalStart() const
{
    AbortIfCancelled(L"COnlineConsistencyService::SignalStart");
    m_dtm.GetNotification().SignalProgress({}, 0, true);
    m_dtm.GetUIManager().NotifyAllControls(NotificationKind::ConsistencyStarted, {});
    m_dtm.GetUIManager().NotifyAllControls(NotificationKind::ConsistencyProgress, L"0");
}

// A cancel that comes after the last check does not undo a success; clearing the flag at the end
// keeps it from stopping the next run.
void COnlineConsistencyService::SignalEnd(bool success)
{
    const wchar_t* const failure = m_cancelRequested ? L"canceled" : L"error";
    m_dtm.GetUIManager().NotifyAllControls(NotificationKind::ConsistencyProgress, text::ToString(kComplete));
    m_dtm.GetNotification().SignalProgress({}, kComplete, true);
    m_dtm.GetUIManager().NotifyAllControls(NotificationKind::ConsistencyEnded, success ? L"success" : failure);
    m_dtm.GetNotification().SignalProgress({}, kComplete, false);
    m_cancelRequested = false;
}

void COnlineConsistencyService::ReadSelectedParameters() const
{
    const bool hooked = m_selection == ParameterSelection::WithHooks;
    ReadParameters(RegisterReads(m_communication,
                                 hooked ? m_onlineSet.GetHookedParameterIds() : m_onlineSet.GetReadableParameterIds()));
}

void COnlineConsistencyService::ReadParameters(const std::vector<ParameterId>& ids) const
{
    std::size_t done = 0;
    for (const ParameterId id : ids) {
        AbortIfCancelled(L"COnlineConsistencyService::ReadParameters");
        ReadWithRetries(id);

        // Counts the parameter just read: three ids give 33, 66 and 100. An empty list never gets
        // here, so nothing is divided by zero.
        const auto percent = static_cast<std::int16_t>(++done * kComplete / ids.size());
        m_dtm.GetNotification().SignalProgress(GetLanguageText(L"ONLINE_CONSISTENCY_LOADING"), percent, true);
        m_dtm.GetUIManager().NotifyAllControls(NotificationKind::ConsistencyProgress, text::ToString(percent));
    }
}

void COnlineConsistencyService::ReadWithRetries(ParameterId id) const
{
    // The loop is left by a read that succeeds or by the exception of the fifth attempt; the four
    // failures before it are swallowed. A cancel is not looked at between attempts.
    for (int attempt = 1;; ++attempt) {
        try {
            return m_communication.ReadParameter(id);
        } catch (...) {
            if (attempt == kAttemptsPerRead) {
                RethrowCurrent(L"COnlineConsistencyService::ReadParameters");
            }
        }
    }
}
