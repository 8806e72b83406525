// Device work that is started as a whole: upload, download, the identity check and methods.
#include "dtm/core/product/DTMCoreImpl.h"

#include "dtm/DeviceModel/methods/Operations.h"
#include "dtm/DeviceModel/transfer/DownloadService.h"
#include "dtm/DeviceModel/transfer/IIdentificationService.h"
#include "dtm/DeviceModel/transfer/UploadService.h"
#include "dtm/product/ProfibusDeviceModel.h"
#include "dtm/core/product/Product.h"
#include "dtm/fdt/dialog/UserDialog.h"
#include "dtm/foundation/text/LanguageSupport.h"
#include "platform/com/Bstr.h"

// ---- Transfers, on the frame's thread -------------------------------------------------------------------------------

HRESULT CDTMCoreImpl::_UploadRequest(BSTR invokeId, BSTR, VARIANT_BOOL* result)
{
    return AnswerFlag(Here(), result, [&] {
        // The views hear that it begins only once it is taken: one refused here never ends for them.
        Services().VerifyCondition(DTMCondition::DtmOnlineParameter);
        Notify(NotificationKind::UploadStarted);
        return QueueTransfer(m_uploads, {CommandRequestType::Upload, com::Text(invokeId)}, Position::Back,
                             NotificationKind::UploadStatus);
    });
}

HRESULT CDTMCoreImpl::_DownloadRequest(BSTR invokeId, BSTR, VARIANT_BOOL* result)
{
    return AnswerFlag(Here(), result, [&] {
        Services().VerifyCondition(DTMCondition::DtmOnlineParameter);
        Notify(NotificationKind::DownloadStarted);
        return QueueTransfer(m_downloads, {CommandRequestType::Download, com::Text(invokeId)}, Position::Front,
                             NotificationKind::DownloadStatus);
    });
}

bool CDTMCoreImpl::QueueTransfer(CTransferList& transfers, const CommandRequest& request, Position position,
                                 NotificationKind status)
{
    // An upload changes the stored set and a download the device, which are not an observer's to change. While the
    // communication is being released the request would only be flushed.
    if (MayChange(Here(), ChangeNeeds::Right) && m_communicationReady && !RefusedWhileTheWorkerWaitsForUs()) {
        StartWorker();
        transfers.Add(request.invokeId);
        if (PushCommandRequest(request, position)) {
            return true;
        }
        transfers.Remove(request.invokeId);
    }
    // The user interfaces have heard that it begins.
    Notify(status, kTransferError);
    return false;
}

HRESULT CDTMCoreImpl::_CancelAction(BSTR invokeId, VARIANT_BOOL* result)
{
    return AnswerFlag(Here(), result, [&] {
        if (m_uploads.Cancel(com::View(invokeId))) {
            Notify(NotificationKind::UploadStatus, kTransferCanceled);
        } else if (m_downloads.Cancel(com::View(invokeId))) {
            Notify(NotificationKind::DownloadStatus, kTransferCanceled);
        }
        return true;
    });
}

// ---- Transfers, on the worker ---------------------------------------------------------------------------------------

TransferOutcome CDTMCoreImpl::PerformTransfer(const CLocation& routine, CTransferList& transfers,
                                              const std::wstring& invokeId, std::optional<CDataSetLock>& lock,
                                              CTransferService& service, const StatusTeller& tellViews,
                                              const std::function<bool(bool&)>& perform)
{
    TransferOutcome outcome;
    outcome.threw = !Try(routine, [&] {
        // The transfer may connect anew, and the views must not take that device for the one they knew.
        ForgetIdentityUnlessConnected();
        transfers.Begin(invokeId, service);
        outcome.locked = static_cast<bool>(lock.emplace(GetPersistenceManager()));
        // Its end publishes what it leaves, and the frame's answer to that save request stands until the lock goes
        // back: asked again, a frame that declined would only decline again.
        if (outcome.locked) {
            GetPersistenceManager().AskOnceUntilUnlocked();
        }
        outcome.succeeded = outcome.locked && perform(outcome.cancelled);
    });
    if (const auto first = outcome.FirstStatus()) {
        tellViews(*first);
    }
    transfers.Remove(invokeId);
    return outcome;
}

void CDTMCoreImpl::ExecuteUpload(const std::wstring& invokeId)
{
    auto& service = *Model().GetUploadService();
    const auto tellViews = [this](std::wstring_view status) { Notify(NotificationKind::UploadStatus, status); };
    std::optional<CDataSetLock> lock;
    bool declined = false;
    TransferOutcome outcome =
        PerformTransfer(Here(), m_uploads, invokeId, lock, service, tellViews,
                        [&](bool& cancelled) { return service.PerformUploadFromDevice(cancelled, declined); });

    // One that the user declined has not run, and nothing failed: the frame hears only that it has ended without data.
    if (!outcome.succeeded && !outcome.cancelled && !declined) {
        GetNotification().SignalError(GetLanguageText(L"UPLOAD_SERVICE_ERROR_DURING_UPLOAD"));
    }
    if (!outcome.cancelled) {
        // The views hear what the frame heard: an upload whose data set could not be published has failed.
        outcome.succeeded = GetNotification().SignalUploadFinished(invokeId, outcome.succeeded);
    }
    tellViews(outcome.LastUploadStatus());
}

void CDTMCoreImpl::ExecuteDownload(const std::wstring& invokeId)
{
    constexpr std::int16_t kComplete = 100;
    auto& service = *Model().GetDownloadService();
    // Whole, cut off or thrown, it may have set the actuator up anew, and the views read again what they show.
    const auto tellViews = [this](std::wstring_view status) {
        NotifyOfChangedDevice(NotificationKind::DownloadStatus, status);
    };
    std::optional<CDataSetLock> lock;
    TransferOutcome outcome =
        PerformTransfer(Here(), m_downloads, invokeId, lock, service, tellViews,
                        [&](bool& cancelled) { return service.PerformDownloadToDevice(cancelled); });

    Try(Here(), [&] {
        IDTMNotification& frame = GetNotification();
        if (outcome.cancelled) {
            frame.SignalProgress({}, kComplete, /*show*/ false);
            return;
        }
        if (!outcome.locked) {
            frame.SignalError(L"Locking data set failed. Downloading parameters can not be performed.");
        }
        outcome.succeeded = frame.SignalDownloadFinished(invokeId, outcome.succeeded);
    });
    lock.reset();
    if (outcome.locked) {
        GetStatus().SetIsCommunicating(false);
    }
    if (const auto last = outcome.LastDownloadStatus()) {
        tellViews(*last);
    }
}

// ---- The identity of the device -------------------------------------------------------------------------------------

bool CDTMCoreImpl::Callback_ExecuteFunction(long functionId, std::wstring_view invokeId, bool& handled)
{
    if (functionId != Product::kIdentifyFunction) {
        return false;
    }
    if (!GetStateMachine().HasCommunication()) {
        return true;
    }
    // Refused, it has ended for the frame at once.
    if (m_communicationReady && !RefusedWhileTheWorkerWaitsForUs()) {
        StartWorker();
        handled = PushCommandRequest({CommandRequestType::IdentityCheck, std::wstring(invokeId)}, Position::Back);
    }
    return handled;
}

void CDTMCoreImpl::ExecuteIdentify(const std::wstring& invokeId)
{
    // The function has run, whatever it found: the user has had the verdict in a dialog.
    const bool ran = Try(Here(), [&] { CheckDeviceIdentity(/*showSuccess*/ true); });
    GetNotification().SignalFunctionFinished(invokeId, ran);
}

bool CDTMCoreImpl::Callback_IdentifyDevice()
{
    // The transfer tells the frame of a refused device in its own words.
    return CheckDeviceIdentity(/*showSuccess*/ false, /*showRefusal*/ false);
}

bool CDTMCoreImpl::CheckDeviceIdentity(bool showSuccess, bool showRefusal)
{
    // The check follows every new connection, which may reach another actuator, or one that has been set up anew.
    OnlineSet().ForgetDevice();
    auto* const identification = Model().GetIdentificationService();
    // A view takes any value that arrives as proof that the communication works again.
    const bool confirmed =
        identification && m_identityNotifications.AnnounceOnlyIf(Model().GetParameters().GetMemory(kOnlineMemory),
                                                                 [&] { return identification->Identify(); });
    if (!confirmed) {
        // What the refused device told is nobody's: no view shows it as current, and no write takes it up.
        OnlineSet().ForgetDevice();
    }
    m_identifiedDevice = OnlineSet().Device();
    m_identityState = confirmed ? IdentityState::Confirmed : IdentityState::Rejected;

    const auto tell = [&](MessageType type, std::wstring_view key) {
        CUserDialog(GetContainerServices())
            .ShowDialog(type, GetLanguageText(L"DTMCOREIMPL_DEVICE_IDENTITY_DLG_TITLE"), GetLanguageText(key));
    };
    if (confirmed && showSuccess) {
        tell(MessageType::Information, L"DTMCOREIMPL_DEVICE_IDENTITY_DLG_OK_MSG");
    } else if (!confirmed && !m_terminating) {
        if (showRefusal) {
            Try(Here(), [&] { tell(MessageType::Stop, L"DTMCOREIMPL_DEVICE_IDENTITY_DLG_ERROR_MSG"); });
        }
        CloseConnection();
    }
    return confirmed;
}

CDTMCoreImpl::IdentityState CDTMCoreImpl::Identity() const
{
    const IdentityState state = m_identityState;
    return m_identifiedDevice == OnlineSet().Device() ? state : IdentityState::Unchecked;
}

void CDTMCoreImpl::ForgetIdentityUnlessConnected()
{
    if (m_communicationProvider.GetConnectionState() != ConnectionState::Online) {
        m_identityState = IdentityState::Unchecked;
    }
}

void CDTMCoreImpl::CloseConnection()
{
    const bool closed = Try(L"CDTMCoreImpl::CloseConnection", [&] {
        if (m_dpv1Access.IsConnected()) {
            m_dpv1Access.Disconnect();
        }
    });
    if (!closed) {
        m_dpv1Access.Abort();
    }
}

// ---- Methods --------------------------------------------------------------------------------------------------------

HRESULT CDTMCoreImpl::_StartMethod(BSTR progId, BSTR methodName, VARIANT_BOOL* result)
{
    const CLocation location = Here();
    return AnswerFlag(location, result, [&] {
        // A method moves the valve.
        if (!MayChange(location, ChangeNeeds::Right)) {
            return false;
        }
        PushCommandRequest(
            {.type = CommandRequestType::StartMethod, .argument = com::Text(methodName), .progId = com::Text(progId)},
            Position::Back);
        return true;
    });
}

void CDTMCoreImpl::ExecuteMethod(const std::wstring& name, const std::wstring& progId)
{
    Model().GetOperations()->StartMethodByName(name, progId);
}

HRESULT CDTMCoreImpl::_CancelMethod(BSTR, VARIANT_BOOL* result)
{
    return AnswerFlag(Here(), result, [&] {
        Model().GetOperations()->CancelMethod();
        return true;
    });
}

HRESULT CDTMCoreImpl::_SetUserInput(BSTR detail, VARIANT_BOOL* result)
{
    return AnswerFlag(Here(), result, [&] {
        Model().GetOperations()->SetResponse(com::Text(detail));
        return true;
    });
}
