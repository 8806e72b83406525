#pragma once

#include "dtm/fdt/communication/CommunicationProviderBase.h"
#include "dtm/fdt/communication/ICommunicationEventTarget.h"
#include "dtm/fdt/communication/PendingRequests.h"
#include "dtm/foundation/errors/Location.h"
#include "dtm/foundation/text/FdtEnumerations.h"
#include "dtm/ports/DTMState.h"
#include "platform/thread/LogicalThreadLock.h"

#include <atomic>
#include <memory>

class CLateConnects;

/// The state machine of the connection, with its pending requests and their answers. The provider shares it with the
/// event sink, which may be in the middle of an answer when the provider goes.
///
/// Every change takes the turn. A change of state calls the frame, and the frame may call back, so the turn belongs
/// to a chain of COM calls and those who wait for it serve calls. Questions take no turn and never wait for the frame.
class CConnection final : public ICommunicationEventTarget {
public:
    /// Hears of every connect that leaves the table, and gets the late answers.
    explicit CConnection(std::shared_ptr<CLateConnects> lateConnects) : m_lateConnects(std::move(lateConnects)) {}

    /// For a check and a change that belong together.
    Threading::CScopedLock TakeTurn() { return Threading::CScopedLock(&m_turn); }
    /// Whether the chain of calls that the calling thread serves has the turn: it may be in the middle of an answer,
    /// and then the frame hears of a change of state before the answer reaches whoever waits for it. Nothing that
    /// communicates can go on before that chain has returned.
    bool TurnIsOurs() const { return m_turn.IsHeldByCurrentLogicalThread(); }

    void Open(IDTMStatus& status);
    /// From now on events are dropped. False when it was not open.
    bool BeginClose();
    /// Ends a wait, drops all requests and answers, and forgets the DTM.
    void EndClose();

    bool IsOpen() const { return m_open; }
    /// Throws NotInitialized unless it is open.
    IDTMStatus& GetStatus(const CLocation& location) const;
    bool IsOnline() const;
    ConnectionState GetState() const { return m_state; }
    std::wstring GetReference() const;
    SchemaVersion GetParentVersion() const;
    CResponseBuffer& GetResponses() { return m_responses; }

    /// Before the frame is called, as the answer can arrive before that call returns.
    void BeginRequest(const RequestItem& request);
    /// The frame has not taken the request.
    void OnRequestRefused(const RequestItem& request);
    void OnWaitTimedOut(std::wstring_view invokeId);
    /// Ends each of them as aborted, and so wakes whoever waits for one.
    void AbortPendingRequests();
    void ClearPendingRequests();
    void SetStateCommunicationSet();

    /// Logs a request or an answer.
    void Trace(const CLocation& location, std::wstring_view message, std::wstring_view document) const;

    void OnAbort(std::wstring_view reference) override;
    void OnConnectResponse(std::wstring_view invokeId, std::wstring_view response) override;
    void OnConnectResponse2(std::wstring_view invokeId, std::wstring_view parentInformation,
                            std::wstring_view response) override;
    void OnDisconnectResponse(std::wstring_view invokeId, std::wstring_view response) override;
    void OnTransactionResponse(std::wstring_view invokeId, std::wstring_view response) override;

private:
    template <class Handler>
    void HandleEvent(const CLocation& location, std::wstring_view logMessage, std::wstring_view document,
                     Handler handler);
    /// False for an answer that nobody waits for.
    bool CompleteConnect(std::wstring_view invokeId, const SchemaVersion& parentVersion, std::wstring_view response);
    /// Of requests that leave the table without their answer.
    void GiveUp(const RequestItem& request);
    void Deliver(RequestItem request, std::wstring_view response);
    void FailPendingRequest(std::wstring_view invokeId);

    void Enter(ConnectionState state, DTMState dtmState, std::wstring_view details = {});
    void SetStateOnline() { Enter(ConnectionState::Online, DTMState::Online); }
    void CommunicationFailed(std::wstring_view errorDocument);
    void CommunicationFailed(CommunicationError error);
    void SetReference(std::wstring_view reference);
    bool DtmIsIn(DTMState state) const;
    std::wstring GetTag() const;

    const std::shared_ptr<CLateConnects> m_lateConnects;
    Threading::CLogicalThreadLock m_turn;
    CPendingRequests m_pending;
    CResponseBuffer m_responses;
    std::atomic<bool> m_open = false;
    std::atomic<IDTMStatus*> m_status = nullptr;
    std::atomic<ConnectionState> m_state = ConnectionState::CommunicationSet;

    /// Guards the two below, and is never held over a call.
    mutable std::mutex m_mutex;
    std::wstring m_reference;
    SchemaVersion m_parentVersion;
};
