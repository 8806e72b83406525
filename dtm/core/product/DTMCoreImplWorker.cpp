// The worker's queue: its start, its dispatcher, and its end with the release of the communication or of the DTM.
#include "dtm/core/product/DTMCoreImpl.h"

#include "dtm/DeviceModel/communication/CommunicationOptimizer.h"
#include "dtm/foundation/errors/BaseException.h"
#include "dtm/foundation/text/LanguageSupport.h"
#include "dtm/foundation/threading/ProgressTicker.h"
#include "platform/com/Apartment.h"
#include "platform/thread/LogicalThreadLock.h"
#include "platform/thread/MessageWait.h"
#include "platform/thread/Thread.h"

namespace {

constexpr std::chrono::milliseconds kShutdownProgressInterval{500};
constexpr std::int16_t kShutdownProgressStep = 10;

/// How long the frame's thread waits for a worker whose work has been broken off.
constexpr DWORD kWorkerStopTimeoutMs = 3000;

/// Runs the work on a thread that nobody needs to wait for, and that keeps the DTM and its library alive.
Threading::ThreadInfo RunDetached(std::shared_ptr<CDTMCoreImpl> dtm, std::function<void(CDTMCoreImpl&)> work)
{
    return Threading::StartThread([dtm = std::move(dtm), work = std::move(work)]() mutable {
        const com::Apartment apartment(std::nothrow);
        // This may be the last owner, and the DTM needs COM to go.
        const std::shared_ptr<CDTMCoreImpl> owner = std::move(dtm);
        work(*owner);
    });
}

} // namespace

void CDTMCoreImpl::StartWorker()
{
    if (m_isSetUp && !m_terminating) {
        m_workerQueue.Start(this, &CDTMCoreImpl::ExecuteCommandRequest);
    }
}

bool CDTMCoreImpl::PushCommandRequest(CommandRequest request, Position position)
{
    auto item = std::make_unique<CommandRequest>(std::move(request));
    return position == Position::Front ? m_workerQueue.PushAhead(std::move(item))
                                       : m_workerQueue.PushBack(std::move(item));
}

void CDTMCoreImpl::ExecuteCommandRequest(CommandRequest& request)
{
    CAutoLock lock(m_workerLogicalThreadLock);
    m_workerLogicalThread = Threading::CurrentLogicalThread();
    lock.Unlock();

    Try(Here(), [&] {
        // A transfer does this once it has begun, for until then the frame may still move the station.
        if (request.type != CommandRequestType::Upload && request.type != CommandRequestType::Download) {
            EndConnectionToMovedSlave();
        }
        switch (request.type) {
        case CommandRequestType::Upload:
            return ExecuteUpload(request.invokeId);
        case CommandRequestType::Download:
            return ExecuteDownload(request.invokeId);
        case CommandRequestType::IdentityCheck:
            return ExecuteIdentify(request.invokeId);
        case CommandRequestType::EditSession:
            return HandleManageEditSession(request);
        case CommandRequestType::StartMethod:
            return ExecuteMethod(request.argument, request.progId);
        case CommandRequestType::CloseConnection:
            return CloseConnection();
        }
    });
}

void CDTMCoreImpl::EndConnectionToMovedSlave()
{
    if (m_slaveMoved.exchange(false)) {
        CloseConnection();
    }
}

void CDTMCoreImpl::Callback_OnTransferBegun()
{
    EndConnectionToMovedSlave();
}

bool CDTMCoreImpl::WorkerWaitsForUs()
{
    // Also inside a change of the connection that the frame hears of: the worker waits for the answer that comes
    // after it, or, for its next request, for the change to end.
    if (m_communicationProvider.ChangesTheConnection()) {
        return true;
    }
    const CAutoLock lock(m_workerLogicalThreadLock);
    return m_workerLogicalThread == Threading::CurrentLogicalThread();
}

bool CDTMCoreImpl::RefusedWhileTheWorkerWaitsForUs()
{
    // Asked for while the frame answers a call of the worker (the lock, a save request, the end of a transfer) or hears
    // of the change of the online state that comes with an answer of the master, the work could begin only once the
    // frame has returned: a frame that waited there for its end would wait for ever, and the worker with it. The frame
    // hears why, and may ask again once it has answered.
    if (!WorkerWaitsForUs()) {
        return false;
    }
    GetNotification().SignalError(GetLanguageText(L"REQUEST_DURING_FRAME_ANSWER"));
    return true;
}

bool CDTMCoreImpl::CanCommunicate()
{
    return m_communicationReady && GetStateMachine().HasCommunication();
}

// ---- Taking requests back -------------------------------------------------------------------------------------------

void CDTMCoreImpl::ClearPendingReads()
{
    if (ICommunicationOptimizer* const optimizer = Optimizer()) {
        optimizer->Reset();
    }
}

std::size_t CDTMCoreImpl::RemoveRequests(const std::function<bool(const CommandRequest&)>& matches)
{
    std::vector<CommandRequest> writes;
    const std::size_t removed = m_workerQueue.RemoveIf([&](const CommandRequest& request) {
        if (!matches(request)) {
            return false;
        }
        if (request.type == CommandRequestType::EditSession && request.subCommand == SessionCommand::Write &&
            IsOnlineView(request.viewType)) {
            writes.push_back(request);
        }
        return true;
    });
    for (const CommandRequest& write : writes) {
        DropWrite(write);
    }
    return removed;
}

void CDTMCoreImpl::RemoveSessionCommands(const CManageEditSessionPredicate& matches)
{
    // One of them may have been the request that was to prepare the session.
    if (RemoveRequests(matches) > 0) {
        m_sessionPreparationPending = false;
    }
}

void CDTMCoreImpl::FlushQueue()
{
    CFlushPredicate flush;
    // The views are still open when the communication is released, and hear of each write that did not go out.
    RemoveRequests([&](const CommandRequest& request) { return flush(request); });
    m_sessionPreparationPending = false;
    ClearPendingReads();

    for (const CommandRequest& request : flush.GetAwaited()) {
        if (request.type == CommandRequestType::IdentityCheck) {
            GetNotification().SignalFunctionFinished(request.invokeId, false);
        } else {
            // A cancelled one, unless the DTM itself is being released.
            (request.type == CommandRequestType::Upload ? m_uploads : m_downloads).Remove(request.invokeId);
        }
    }
}

// ---- The end of the worker ------------------------------------------------------------------------------------------

bool CDTMCoreImpl::Callback_PrepareToReleaseCommunication(bool& signalsLater)
{
    // Also for one that is still queued: flushed, it would never end towards the frame, which waits for it.
    if (m_uploads.IsPending() || m_downloads.IsPending()) {
        return false;
    }
    m_communicationReady = false;
    FlushQueue();
    Notify(NotificationKind::Method, L"1");

    RunDetached(shared_from_this(), &CDTMCoreImpl::ShutdownThread);
    signalsLater = true;
    return true;
}

void CDTMCoreImpl::ShutdownThread()
{
    const CLocation location = Here();
    std::unique_ptr<CProgressTicker> ticker;
    Try(location, [&] {
        ticker = CProgressTicker::Create();
        ticker->Initialize(&GetNotification());
        ticker->RunProgress(kShutdownProgressInterval, kShutdownProgressStep,
                            GetLanguageText(L"DTMCOREIMPL_SHUTDOWN_THREAD"));
    });
    Try(location, [&] {
        FlushQueue();
        PushCommandRequest({.type = CommandRequestType::CloseConnection}, Position::Back);
        m_workerQueue.Stop(/*pumpMessages*/ false);
        m_communicationProvider.Terminate();
    });
    if (ticker) {
        ticker->Stop(/*pumpMessages*/ true);
        ticker.reset();
    }
    GetNotification().SignalPreparedToReleaseCommunication();
}

void CDTMCoreImpl::StopWorkerForGood()
{
    m_communicationReady = false;
    FlushQueue();
    // A frame that has skipped the release of the communication: this ends the connection, and the worker's wait.
    m_communicationProvider.Terminate();
    if (!m_workerQueue.IsRunning()) {
        return;
    }

    const bool workerWaitsForUs = WorkerWaitsForUs();
    const Threading::ThreadInfo stopper =
        RunDetached(shared_from_this(), [](CDTMCoreImpl& dtm) { dtm.m_workerQueue.Stop(/*pumpMessages*/ false); });
    // Never without a limit. The frame may be inside a call of the event sink, or of the worker further down its
    // stack, and then the worker cannot go on before we have returned.
    if (!workerWaitsForUs) {
        Threading::WaitWithMessageLoop(stopper.GetHandle(), kWorkerStopTimeoutMs);
    }
}
