/*
 * Moves one connection through its states and pairs the frame's answers with the requests that
 * wait for them. BeginRequest puts a request into the pending table before the frame is called;
 * the matching event takes it out, changes the state and hands the answer to the response buffer,
 * where the waiter finds it. Connects that time out, are aborted or are cleared are passed to the
 * late connects, so that an answer that still comes can be dealt with. Closing takes BeginClose
 * and then EndClose. The turn orders the changes, while the mutex guards just the reference and
 * the parent's version.
 */
#include "dtm/fdt/communication/Connection.h"

#include "dtm/fdt/communication/ConnectionDocuments.h"
#include "dtm/fdt/communication/LateConnects.h"
#include "dtm/foundation/errors/Catch.h"
#include "dtm/foundation/errors/CommunicationErrorXml.h"
#include "dtm/foundation/log/Logger.h"
#include "dtm/foundation/text/Conversions.h"
#include "dtm/foundation/xml/XMLLoader.h"
#include "dtm/ports/IDTMStatus.h"

namespace {

// Release and build may be absent and then count as 0: a version with major 1 and minor 2 alone
// gives {1, 2, 0, 0}.
SchemaVersion ReadParentVersion(std::wstring_view parentInformation)
{
    const xml::Document document = LoadXml(parentInformation, kNoValidation, GetFdtNamespaceManager());
    const auto part = [&](const std::wstring& name) { return document.ValueAt(L"//dtmInfo:FDTVersion/@" + name); };
    const auto optionalPart = [&](const std::wstring& name) {
        const std::wstring digits = part(name);
        return digits.empty() ? 0 : CConversions::to_ulong(digits);
    };
    return {CConversions::to_ulong(part(L"major")), CConversions::to_ulong(part(L"minor")), optionalPart(L"release"),
            optionalPart(L"build")};
}

/// An answer that cannot be read counts as an error.
bool HasCommunicationError(std::wstring_view response)
{
    bool hasError = true;
    CatchAndLog(L"CCommunicationProvider::HasCommunicationError",
                [&] { hasError = !LoadXml(response).ValueAt(L"//@communicationError").empty(); });
    return hasError;
}

} // namespace

void CConnection::Open(IDTMStatus& status)
{
    const auto turn = TakeTurn();
    m_status = &status;
    m_responses.SetEnabled(true);
    // Last, so that whoever sees the connection open also finds the status set and the buffer
    // enabled.
    m_open = true;
}

// Takes no turn, so it works while an event is being handled. The exchange lets just one of
// several closers get true.
bool CConnection::BeginClose()
{
    return m_open.exchange(false);
}

void CConnection::EndClose()
{
    // Before the turn is taken: a wait ends even while another chain of calls still has the turn.
    m_responses.SetEnabled(false);
    const auto turn = TakeTurn();
    ClearPendingRequests();
    m_status = nullptr;
}

IDTMStatus& CConnection::GetStatus(const CLocation& location) const
{
    // Read once into a local, as EndClose may set the member to null between the check and the
    // return.
    IDTMStatus* status = m_status;
    if (!m_open || !status) {
        throw CBaseException(location, ErrorCode::NotInitialized);
    }
    return *status;
}

// Asks the DTM for its state, not m_state, so the two can differ for a moment while Enter is
// between its steps.
bool CConnection::IsOnline() const
{
    return m_open && DtmIsIn(DTMState::Online);
}

std::wstring CConnection::GetReference() const
{
    const std::scoped_lock lock(m_mutex);
    return m_reference;
}

SchemaVersion CConnection::GetParentVersion() const
{
    const std::scoped_lock lock(m_mutex);
    return m_parentVersion;
}

void CConnection::BeginRequest(const RequestItem& request)
{
    // Held over both the change of state and the entry in the table, so no event is handled
    // between them. A transaction changes no state.
    const auto turn = TakeTurn();
    if (request.GetKind() == RequestKind::Connect) {
        Enter(ConnectionState::GoingOnline, DTMState::GoingOnline);
    } else if (request.GetKind() == RequestKind::Disconnect) {
        Enter(ConnectionState::GoingOffline, DTMState::GoingOffline);
    }
    m_pending.Add(request);
}

void CConnection::OnRequestRefused(const RequestItem& request)
{
    const auto turn = TakeTurn();
    if (request.GetKind() == RequestKind::Connect) {
        // In one step: the DTM takes no details with a state that it is in already.
        m_pending.Take(request.GetInvokeId());
        // The frame never took this connect, so no late answer is to be expected; a connect given
        // up after a time-out stays known instead.
        m_lateConnects->Forget(request.GetInvokeId());
        CommunicationFailed(CommunicationError::NoConnection);
        return;
    }
    FailPendingRequest(request.GetInvokeId());
    // FailPendingRequest goes back online only if the DTM itself was in GoingOffline. This covers
    // the case where our state is still GoingOffline after it; otherwise m_state is Online by now
    // and nothing is done twice.
    if (request.GetKind() == RequestKind::Disconnect && m_state == ConnectionState::GoingOffline) {
        SetStateOnline();
    }
}

void CConnection::OnWaitTimedOut(std::wstring_view invokeId)
{
    const auto turn = TakeTurn();
    if (!invokeId.empty() && !m_pending.IsKept(invokeId)) {
        // The answer may have come between the end of the wait and our turn. It is then dropped
        // here, FailPendingRequest finds no request, and the state that the answer has set stands.
        m_responses.DiscardResponse(invokeId);
        FailPendingRequest(invokeId);
    }
}

// The callers have the turn. The state goes back only while the DTM is still in the transition
// that this request began, so a failed disconnect does not bring back a connection that has ended
// meanwhile.
void CConnection::FailPendingRequest(std::wstring_view invokeId)
{
    const auto request = m_pending.Take(invokeId);
    if (!request) {
        return;
    }
    GiveUp(*request);
    if (request->GetKind() == RequestKind::Connect && DtmIsIn(DTMState::GoingOnline)) {
        SetStateCommunicationSet();
    } else if (request->GetKind() == RequestKind::Disconnect && DtmIsIn(DTMState::GoingOffline)) {
        SetStateOnline();
    }
}

void CConnection::AbortPendingRequests()
{
    const auto turn = TakeTurn();
    for (RequestItem& request : m_pending.TakeAll()) {
        // Before the request is moved into the buffer, as GiveUp reads its kind and id.
        GiveUp(request);
        request.SetAborted();
        m_responses.AddResponse(std::move(request));
    }
}

void CConnection::ClearPendingRequests()
{
    const auto turn = TakeTurn();
    for (const RequestItem& request : m_pending.TakeAll()) {
        GiveUp(request);
    }
    m_responses.Clear();
}

// Only a connect matters here: its late answer may bring an open connection that nobody uses,
// which CLateConnects::Close then gets.
void CConnection::GiveUp(const RequestItem& request)
{
    if (request.GetKind() == RequestKind::Connect) {
        m_lateConnects->GiveUp(request.GetInvokeId());
    }
}

void CConnection::Trace(const CLocation& location, std::wstring_view message, std::wstring_view document) const
{
    LogAs(GetTag(), LogLevel::LibraryTrace, location, message, document);
}

template <class Handler>
void CConnection::HandleEvent(const CLocation& location, std::wstring_view logMessage, std::wstring_view document,
                              Handler handler)
{
    const auto turn = TakeTurn();
    // Checked after the turn is ours: an event that waited for it while BeginClose ran is dropped.
    // What the handler throws is logged and does not reach the caller.
    if (m_open) {
        Trace(location, logMessage, document);
        CatchAndLog(location, handler, GetTag());
    }
}

// The frame's events go to the communication provider, and the log names their handlers after it. An event of an
// older frame is the newer one with the parent's version left at nought.

void CConnection::OnAbort(std::wstring_view reference)
{
    HandleEvent(L"CCommunicationProvider::OnAbort", L"OnAbort Event", reference, [&] {
        if (reference == GetReference()) {
            // The state changes before the waiters wake, so they find the connection failed and
            // its reference gone. An abort that names another reference is ignored.
            CommunicationFailed(CommunicationError::Abort);
            AbortPendingRequests();
        }
    });
}

void CConnection::OnConnectResponse(std::wstring_view invokeId, std::wstring_view response)
{
    // Stays false when the connection is closed, when no request is pending under the id, and when
    // the handler throws.
    bool awaited = false;
    HandleEvent(L"CCommunicationProvider::OnConnectResponse2", L"Connect Response", response,
                [&] { awaited = CompleteConnect(invokeId, SchemaVersion{}, response); });
    // Also after Terminate. Not in our turn, since it calls the frame.
    if (!awaited) {
        m_lateConnects->Close(invokeId, response);
    }
}

void CConnection::OnConnectResponse2(std::wstring_view invokeId, std::wstring_view parentInformation,
                                     std::wstring_view response)
{
    bool awaited = false;
    HandleEvent(L"CCommunicationProvider::OnConnectResponse2", L"Connect Response", response,
                [&] { awaited = CompleteConnect(invokeId, ReadParentVersion(parentInformation), response); });
    if (!awaited) {
        m_lateConnects->Close(invokeId, response);
    }
}

bool CConnection::CompleteConnect(std::wstring_view invokeId, const SchemaVersion& parentVersion,
                                  std::wstring_view response)
{
    {
        // The block frees the mutex early: SetReference below locks it again, and a std::mutex
        // cannot be taken twice by one thread.
        const std::scoped_lock lock(m_mutex);
        m_parentVersion = parentVersion;
    }
    auto request = m_pending.Take(invokeId);
    if (!request) {
        return false;
    }
    m_lateConnects->Forget(invokeId);
    // The reference is set before the state, so whoever hears of Online can ask for it at once. An
    // answer without a usable reference fails the connect and serves as the error details itself;
    // an empty one gets a NoConnection document instead.
    if (const std::wstring reference = ExtractCommunicationReference(response); !reference.empty()) {
        SetReference(reference);
        SetStateOnline();
    } else if (response.empty()) {
        CommunicationFailed(CommunicationError::NoConnection);
    } else {
        CommunicationFailed(response);
    }
    // After a failure too, since the caller waits for an answer either way, and after the change
    // of state, so that it wakes to the settled one.
    Deliver(std::move(*request), response);
    return true;
}

void CConnection::OnDisconnectResponse(std::wstring_view invokeId, std::wstring_view response)
{
    HandleEvent(L"CCommunicationProvider::OnDisconnectResponse", L"Disconnect Response", response, [&] {
        auto request = m_pending.Take(invokeId);
        if (!request) {
            return;
        }
        // On an error the connection still stands, so it goes back online, but only from
        // GoingOffline: a state set meanwhile, such as Failed, is left alone.
        if (!HasCommunicationError(response)) {
            SetStateCommunicationSet();
        } else if (m_state == ConnectionState::GoingOffline) {
            SetStateOnline();
        }
        Deliver(std::move(*request), response);
    });
}

void CConnection::OnTransactionResponse(std::wstring_view invokeId, std::wstring_view response)
{
    HandleEvent(L"CCommunicationProvider::OnTransactionResponse", L"Transaction Response", response, [&] {
        // A kept request stays in the table for further answers. An answer with no pending request
        // is dropped.
        if (auto request = m_pending.TakeUnlessKept(invokeId)) {
            Deliver(std::move(*request), response);
        }
    });
}

void CConnection::Deliver(RequestItem request, std::wstring_view response)
{
    request.SetResponse(response);
    m_responses.AddResponse(std::move(request));
}

void CConnection::SetStateCommunicationSet()
{
    const auto turn = TakeTurn();
    Enter(ConnectionState::CommunicationSet, DTMState::CommunicationSet);
}

// The DTM has no failed state here: it gets CommunicationSet with the error as details, while
// m_state keeps Failed apart from an orderly disconnect.
void CConnection::CommunicationFailed(std::wstring_view errorDocument)
{
    Enter(ConnectionState::Failed, DTMState::CommunicationSet, errorDocument);
}

void CConnection::CommunicationFailed(CommunicationError error)
{
    CommunicationFailed(BuildCommunicationErrorXml(error, GetTag()));
}

void CConnection::Enter(ConnectionState state, DTMState dtmState, std::wstring_view details)
{
    // Our own state first: the DTM tells others, who may ask at once. And a connection that has ended stays so, even
    // if the DTM refuses the change.
    m_state = state;
    // Covers both a disconnect and a failure. GoingOffline keeps the reference, so a refused
    // disconnect can return to Online with it.
    if (dtmState == DTMState::CommunicationSet) {
        SetReference({});
    }
    if (IDTMStatus* status = m_status) {
        status->SetState(dtmState, false, details);
    }
}

void CConnection::SetReference(std::wstring_view reference)
{
    const std::scoped_lock lock(m_mutex);
    m_reference = reference;
}

bool CConnection::DtmIsIn(DTMState state) const
{
    const IDTMStatus* status = m_status;
    return status && status->GetState() == state;
}

std::wstring CConnection::GetTag() const
{
    const IDTMStatus* status = m_status;
    return status ? status->GetTag() : std::wstring();
}
