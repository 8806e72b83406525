// Edit sessions and single parameters: what the views ask for, and what the worker then does.
#include "dtm/core/product/DTMCoreImpl.h"

#include "dtm/DeviceModel/parameters/PrimitiveParameter.h"
#include "dtm/DeviceModel/communication/CommunicationService.h"
#include "dtm/DeviceModel/documentation/DocumentationService.h"
#include "dtm/DeviceModel/transfer/OfflineSetOwner.h"
#include "dtm/DeviceModel/transfer/OnlineConsistencyService.h"
#include "dtm/product/ProfibusDeviceModel.h"
#include "dtm/foundation/errors/Catch.h"
#include "dtm/foundation/text/Conversions.h"
#include "dtm/foundation/xml/XMLLoader.h"
#include "dtm/foundation/xml/XMLUtilities.h"
#include "platform/com/Bstr.h"

#include <exception>

namespace {

CommandRequest SessionRequest(ViewType view, SessionCommand command, std::wstring_view detail,
                              std::wstring_view requester = {}, bool own = false)
{
    return {.type = CommandRequestType::EditSession,
            .argument = std::wstring(detail),
            .viewType = view,
            .subCommand = command,
            .requesterProgId = std::wstring(requester),
            .isOwn = own};
}

} // namespace

bool CDTMCoreImpl::IsOnlineView(ViewType view)
{
    return view == ViewType::Default || view == ViewType::Online;
}

// ---- Session commands, on the frame's thread ------------------------------------------------------------------------

HRESULT CDTMCoreImpl::_ManageEditSession(long viewType, long sessionCmd, BSTR detail, VARIANT_BOOL* result)
{
    return AnswerFlag(Here(), result, [&] {
        return ManageEditSession(static_cast<ViewType>(viewType), static_cast<SessionCommand>(sessionCmd),
                                 com::View(detail));
    });
}

bool CDTMCoreImpl::ManageEditSession(ViewType view, SessionCommand command, std::wstring_view detail, bool own)
{
    StartWorker();
    if (command == SessionCommand::End && detail == kCancelConsistencyUpload) {
        CancelConsistencyUpload();
        return false;
    }
    switch (command) {
    case SessionCommand::AcceptedNoOperation:
        return true;
    case SessionCommand::Apply:
        ApplyOfflineEditSession(view);
        return false;
    case SessionCommand::Discard:
        DiscardEditSession(view);
        return false;
    case SessionCommand::DeclinedNoOperation13:
    case SessionCommand::DeclinedNoOperation14:
        return false;
    default:
        if (m_workerQueue.GetCount() >= m_maxQueueItems) {
            return false;
        }
        return QueueSessionCommand(SessionRequest(view, command, detail, {}, own));
    }
}

bool CDTMCoreImpl::QueueSessionCommand(CommandRequest request)
{
    const SessionCommand command = request.subCommand;
    const bool online = IsOnlineView(request.viewType);
    if (online && command == SessionCommand::AbortReads) {
        RemoveSessionCommands(CManageEditSessionPredicate(SessionCommand::Read));
        ClearPendingReads();
    } else if (online && command == SessionCommand::AbortWrites) {
        RemoveSessionCommands(CManageEditSessionPredicate(SessionCommand::Write));
    } else if ((command == SessionCommand::Write || command == SessionCommand::Read) && !online) {
        // Only an online view reaches the device: taken, its read or write would never happen.
        return false;
    } else if (command == SessionCommand::Write) {
        const ParameterId id = CConversions::to_ulong(request.argument);
        return QueueWrite(std::move(request), id, Position::Front);
    } else if (command == SessionCommand::Read) {
        const ParameterId id = CConversions::to_ulong(request.argument);
        if (RegisterRead(request, id)) {
            QueueRead(std::move(request), id, Position::Back);
        }
    } else if (command == SessionCommand::Start) {
        QueueSessionStart(std::move(request));
    } else {
        PushCommandRequest(std::move(request), command == SessionCommand::Print ? Position::Front : Position::Back);
    }
    return true;
}

void CDTMCoreImpl::QueueSessionStart(CommandRequest request)
{
    if (m_sessionPreparationPending) {
        return;
    }
    ClearPendingReads();
    // Before the push, or the worker could clear it first. Only for an online view does the worker clear it at all.
    m_sessionPreparationPending = IsOnlineView(request.viewType);
    if (!PushCommandRequest(std::move(request), Position::Front)) {
        m_sessionPreparationPending = false;
    }
}

bool CDTMCoreImpl::RegisterRead(const CommandRequest& request, ParameterId id)
{
    if (!m_isSetUp) {
        return true;
    }
    // The DTM's own read is not the user's: what the user has entered in the record still counts.
    if (!request.isOwn) {
        OnlineSet().GiveUpForRead(id);
    }
    ICommunicationOptimizer* const optimizer = Optimizer();
    return !optimizer || optimizer->RegisterRead(id);
}

bool CDTMCoreImpl::QueueRead(CommandRequest request, ParameterId id, Position position)
{
    ICommunicationOptimizer* const optimizer = Optimizer();
    // Before the push: the answer, which takes the id off again, may be there before the push has returned.
    if (optimizer) {
        optimizer->AddPending(id);
    }
    const bool queued = PushCommandRequest(std::move(request), position);
    if (optimizer && !queued) {
        optimizer->ReleaseCommand(id);
        optimizer->RemovePending(id);
    }
    return queued;
}

bool CDTMCoreImpl::QueueWrite(CommandRequest request, ParameterId id, Position position)
{
    // Only an online view reaches the device. The entries wait in the online set, and only an online write sends them.
    if (!IsOnlineView(request.viewType)) {
        return false;
    }
    // Whoever asks, a write moves the actuator.
    if (!MayChange(Here(), ChangeNeeds::Right)) {
        return false;
    }
    // A read that is under way may bring the old value, so it must not stand in for the next one.
    if (ICommunicationOptimizer* const optimizer = Optimizer()) {
        optimizer->ReleaseCommand(id);
    }
    return OnlineSet().AskToWrite(id, [&](const OnlineWrite& write) {
        request.write = write;
        const CAutoLock lock(m_writeAdmissionLock);
        // While the communication is being released it would be flushed, or outlast the release in the queue: it is
        // refused, and its entries go.
        if (!m_communicationReady) {
            return false;
        }
        // A view that has yet to hear of an error or a download asks for it on what it read before: it goes as one
        // that was queued.
        if (!m_unheardChange.expired()) {
            DropWrite(request);
            return true;
        }
        return PushCommandRequest(request, position);
    });
}

void CDTMCoreImpl::CancelConsistencyUpload()
{
    auto* const consistency = Model().GetOnlineConsistencyService();
    if (consistency && m_sessionPreparationPending.exchange(false)) {
        consistency->RequestCancel();
        m_identityState = IdentityState::Unchecked;
    }
}

void CDTMCoreImpl::ApplyOfflineEditSession(ViewType view)
{
    COfflineSetOwner* const owner = Model().GetOfflineSetOwner();
    if (owner && view == ViewType::Offline && MayChange(Here(), ChangeNeeds::RightAndLock)) {
        owner->Apply();
    }
}

void CDTMCoreImpl::DiscardEditSession(ViewType view)
{
    if (IsOnlineView(view)) {
        OnlineSet().Discard();
    } else if (COfflineSetOwner* const owner = Model().GetOfflineSetOwner(); owner && view == ViewType::Offline) {
        owner->Discard();
    }
}

// ---- Single reads and writes, on the frame's thread -----------------------------------------------------------------

HRESULT CDTMCoreImpl::_ReadParameterFromDevice(long viewType, BSTR progId, ULONG parameterId, VARIANT_BOOL pushFront,
                                               VARIANT_BOOL* result)
{
    return AnswerFlag(Here(), result, [&] {
        return ReadParameterFromDevice(SessionRequest(static_cast<ViewType>(viewType), SessionCommand::Read,
                                                      text::ToString(parameterId), com::View(progId)),
                                       parameterId, pushFront == VARIANT_TRUE ? Position::Front : Position::Back);
    });
}

bool CDTMCoreImpl::ReadParameterFromDevice(CommandRequest request, ParameterId id, Position position)
{
    IVirtualMemory& online = Model().GetParameters().GetMemory(kOnlineMemory);
    const CParameterBase* const parameter = online.FindParameter(id);
    // Only an online view reaches the device: taken, the read would never be answered.
    if (!IsOnlineView(request.viewType) || !parameter || parameter->GetKind() == ParameterKind::Image ||
        !parameter->IsDeviceTransferAllowed()) {
        return false;
    }
    if (GetStatus().GetState() != DTMState::Online) {
        const CAutoLock lock(online.GetLock());
        online.ForgetDeviceValue(id);
        online.NotifyChange(ParameterEvent::ValueSet, id);
        return false;
    }
    if (!RegisterRead(request, id)) {
        return false;
    }

    m_sessionPreparationPending = true;
    if (QueueRead(std::move(request), id, position)) {
        return true;
    }
    m_sessionPreparationPending = false;
    InvalidateBlockOf(id);
    return false;
}

void CDTMCoreImpl::InvalidateBlockOf(ParameterId id)
{
    // The online set by its key: during a transfer the selected one is the offline set.
    CCommunicationService& communication = *Model().GetCommunicationService();
    IVirtualMemory& online = Model().GetParameters().GetMemory(kOnlineMemory);
    const CAutoLock lock(online.GetLock());
    communication.GetCommandAssembler().InvalidateResponseParameters(communication.GetReadCommandIdentifier(id),
                                                                     online);
}

HRESULT CDTMCoreImpl::_WriteParameterToDevice(long viewType, BSTR progId, ULONG parameterId, VARIANT_BOOL pushFront,
                                              VARIANT_BOOL* result)
{
    return AnswerFlag(Here(), result, [&] {
        const IVirtualMemory& online = Model().GetParameters().GetMemory(kOnlineMemory);
        return online.GetPrimitiveParameter(parameterId).IsDeviceTransferAllowed() &&
               QueueWrite(SessionRequest(static_cast<ViewType>(viewType), SessionCommand::Write,
                                         text::ToString(parameterId), com::View(progId)),
                          parameterId, pushFront == VARIANT_TRUE ? Position::Front : Position::Back);
    });
}

HRESULT CDTMCoreImpl::_AbortReadRequests(BSTR progId, VARIANT_BOOL abortAll, VARIANT_BOOL* result)
{
    return AbortRequests(Here(), SessionCommand::Read, progId, abortAll, result);
}

HRESULT CDTMCoreImpl::_AbortWriteRequests(BSTR progId, VARIANT_BOOL abortAll, VARIANT_BOOL* result)
{
    return AbortRequests(Here(), SessionCommand::Write, progId, abortAll, result);
}

HRESULT CDTMCoreImpl::AbortRequests(const CLocation& method, SessionCommand command, BSTR progId, VARIANT_BOOL abortAll,
                                    VARIANT_BOOL* result)
{
    return AnswerFlag(method, result, [&] {
        RemoveSessionCommands({command, com::View(progId), abortAll == VARIANT_TRUE});
        ClearPendingReads();
        return true;
    });
}

// ---- On the worker --------------------------------------------------------------------------------------------------

void CDTMCoreImpl::HandleManageEditSession(const CommandRequest& request)
{
    const SessionCommand command = request.subCommand;
    if (command == SessionCommand::End || command == SessionCommand::QueuedNoOperation) {
        return;
    }
    const auto handle = [&] {
        if (command == SessionCommand::Print) {
            Model().GetDocumentationService()->RequestPrint(CConversions::to_long(request.argument));
        } else if (IsOnlineView(request.viewType)) {
            ExecuteManageEditSessionFromOnlineView(request);
        } else if (command == SessionCommand::RegisterDocumentation) {
            RegisterUserDocumentation(request.argument);
        }
    };
    StoreAndLog(L"CDTMCoreImpl::HandleManageEditSession", handle, Callback_GetTag());
}

void CDTMCoreImpl::RegisterUserDocumentation(std::wstring_view document)
{
    const xml::Document documentation = LoadXml(document);
    const long functionId =
        CConversions::to_long(CXMLUtilities::GetAttributeValue(documentation, L"//UserDocumentation", L"functionId"));
    Model().GetDocumentationService()->RegisterUserDocumentation(
        functionId, documentation.Select(L"//UserDocumentation/DocumentationData").Text());
}

void CDTMCoreImpl::ExecuteManageEditSessionFromOnlineView(const CommandRequest& request)
{
    // Connecting for it would queue the next one, and with a wrong device that would never end.
    if (request.isOwn && !m_communicationProvider.IsOnline()) {
        return;
    }
    const SessionCommand command = request.subCommand;
    const bool movesValue = command == SessionCommand::Read || command == SessionCommand::Write;
    // A session start without communication tells the user that there is no device.
    const bool reachesDevice = command == SessionCommand::Start ? m_communicationReady.load() : CanCommunicate();

    bool moved = false;
    const auto execute = [&] {
        if (reachesDevice) {
            PrepareDeviceSession();
        }
        m_sessionPreparationPending = false;
        const bool checked = reachesDevice && movesValue && Identity() == IdentityState::Confirmed;
        moved = checked && ExchangeParameter(request);
        if (checked && Identity() != IdentityState::Confirmed) {
            // The exchange connected anew on its way, and so reached a device that nobody has checked. The check
            // forgets what it brought, and the view has had no read.
            moved = false;
            CheckDeviceIdentity(/*showSuccess*/ false);
        }
    };
    if (StoreAndLog(L"CDTMCoreImpl::ExecuteManageEditSessionFromOnlineView", execute, Callback_GetTag()).IsSet()) {
        m_sessionPreparationPending = false;
    }
    if (command == SessionCommand::Write && !moved) {
        // The user hears that it was not made, and so no later write may make it. What it sent on the bus it has taken
        // back already; one that it never sent goes as a dropped write goes.
        DropWrite(request);
    }
    if (movesValue && !moved && !request.isOwn) {
        ReportCommunicationError();
    }
}

bool CDTMCoreImpl::ExchangeParameter(const CommandRequest& request)
{
    const ParameterId id = CConversions::to_ulong(request.argument);
    auto& communication = *Model().GetCommunicationService();
    const auto read = [&] {
        return ExchangeWithCheckedDevice([&] {
            return OnlineSet().Read(id, [&] {
                communication.HandleCommunicationRequest({CommandDirection::Read, id});
            });
        });
    };
    if (request.subCommand == SessionCommand::Write) {
        // On a new connection, or after a write that was cut off, only the device knows what it holds of the record,
        // and the write is composed once the set knows it: of the device that was checked, for a read that connected
        // anew read another one, perhaps another actuator.
        if (OnlineSet().MustReadBefore(request.write)) {
            read();
            if (Identity() != IdentityState::Confirmed || OnlineSet().MustReadBefore(request.write)) {
                return false;
            }
        }
        // What it sends and what the set takes for sent are composed together, as it goes out. A parameter that is
        // only read composes nothing: no failure, and no write either.
        const std::optional<std::wstring> sent = OnlineSet().Write(request.write, [&] {
            communication.HandleCommunicationRequest({CommandDirection::Write, id});
        });
        if (!sent) {
            DropWrite(request);
            return true;
        }
        // In the queue of the values, so that a view knows which of the values that it hears of were read after the
        // write, and with what went out and who asked for it, so that it knows whose write it was: windows of the
        // same user interface set their values in the same set, and one may enter a value while the write is on its
        // way. An id that only names a command has no value, and is announced alone.
        IVirtualMemory& online = Model().GetParameters().GetMemory(kOnlineMemory);
        const CAutoLock lock(online.GetLock());
        std::wstring written = text::ToString(id);
        if (!sent->empty()) {
            written += L' ' + *sent;
            if (!request.requesterProgId.empty()) {
                written += L' ' + request.requesterProgId;
            }
        }
        online.NotifyChangeText(ParameterEvent::Written, written);
        return true;
    }
    return read();
}

bool CDTMCoreImpl::ExchangeWithCheckedDevice(const std::function<bool()>& exchange)
{
    const auto checked = [this] { return Identity() == IdentityState::Confirmed; };
    bool result = false;
    std::exception_ptr failure;
    m_identityNotifications.AnnounceOnlyIf(
        Model().GetParameters().GetMemory(kOnlineMemory),
        [&] {
            try {
                result = exchange();
            } catch (...) {
                failure = std::current_exception();
            }
            return checked();
        },
        [&] { return !checked(); });
    if (failure) {
        std::rethrow_exception(failure);
    }
    return result;
}

void CDTMCoreImpl::DropWrite(const CommandRequest& request)
{
    // In the queue of the values, as a write that has run is, so that the view that asked hears of it ahead of
    // whatever comes after. Behind the values that the drop puts back: when the view hears that its write is gone,
    // the set already holds what it will show. With the name of the window that asked for it, as its announcement
    // would have had: another window's drop of the same parameter is not that window's.
    IVirtualMemory& online = Model().GetParameters().GetMemory(kOnlineMemory);
    const CAutoLock lock(online.GetLock());
    if (!OnlineSet().Drop(request.write)) {
        return;
    }
    std::wstring dropped = text::ToString(CConversions::to_ulong(request.argument));
    if (!request.requesterProgId.empty()) {
        dropped += L' ' + request.requesterProgId;
    }
    online.NotifyChangeText(ParameterEvent::WriteDropped, dropped);
}

void CDTMCoreImpl::ReportCommunicationError()
{
    // The reads behind it would fail too, each after its own time-out. The views ask again when they are ready. A
    // write behind it was asked for on what the view had read before, and the actuator may have been set up anew since;
    // and so is one that a view asks for until it has heard of the error.
    const CAutoLock lock(m_writeAdmissionLock);
    RemoveSessionCommands(CManageEditSessionPredicate(SessionCommand::Read));
    RemoveSessionCommands(CManageEditSessionPredicate(SessionCommand::Write));
    ClearPendingReads();
    NotifyOfChangedDevice(NotificationKind::CommunicationError, {});
}

void CDTMCoreImpl::NotifyOfChangedDevice(NotificationKind kind, std::wstring_view text)
{
    const CAutoLock lock(m_writeAdmissionLock);
    m_unheardChange = GetUIManager().NotifyAllControlsTracked(kind, text);
}

void CDTMCoreImpl::PrepareDeviceSession()
{
    ForgetIdentityUnlessConnected();
    if (Identity() == IdentityState::Unchecked) {
        CheckDeviceIdentity(/*showSuccess*/ false);
    }
    auto* const consistency = Model().GetOnlineConsistencyService();
    if (consistency && Identity() == IdentityState::Confirmed && !consistency->IsOnlineDataSetConsistent() &&
        !ExchangeWithCheckedDevice([&] { return consistency->CreateConsistentOnlineDataSet(); })) {
        m_identityState = IdentityState::Unchecked;
    }
}
