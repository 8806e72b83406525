#include "dtm/fdt/communication/CommunicationProvider.h"

#include "dtm/fdt/communication/Connection.h"
#include "dtm/fdt/communication/ConnectionDocuments.h"
#include "dtm/fdt/communication/LateConnects.h"
#include "dtm/foundation/errors/Catch.h"
#include "dtm/ports/IDTMStatus.h"
#include "dtm/ports/IFdtInterfaceAccess.h"
#include "interfaces/Fdt.h"
#include "platform/com/Bstr.h"
#include "platform/com/Query.h"
#include "platform/text/Numbers.h"

namespace {

constexpr ErrorCode kAlreadyConnected{2402};

void CheckCall(const CLocation& location, HRESULT result)
{
    if (FAILED(result)) {
        throw CBaseException(location, ErrorCode::ComException, text::ToString(result));
    }
}

/// Throws unless the frame takes the request that `call` makes.
template <class Call>
void Ask(const CLocation& location, Call call)
{
    VARIANT_BOOL taken = VARIANT_FALSE;
    CheckCall(location, call(&taken));
    if (taken != VARIANT_TRUE) {
        throw CBaseException(location, ErrorCode::RequestDenied);
    }
}

void CheckReference(const CLocation& location, DTMCondition request, bool isConnected)
{
    switch (request) {
    case DTMCondition::Abort:
    case DTMCondition::GetSupportedProtocols:
        break;
    case DTMCondition::ConnectRequest:
        if (isConnected) {
            throw CBaseException(location, kAlreadyConnected);
        }
        break;
    default:
        if (!isConnected) {
            throw CBaseException(location, ErrorCode::InvalidCommunicationReference);
        }
    }
}

} // namespace

CCommunicationProvider::CCommunicationProvider(EventSinkSettings sinkSettings)
    : m_lateConnects(std::make_shared<CLateConnects>()),
      m_connection(std::make_shared<CConnection>(m_lateConnects)),
      m_eventSink(m_connection, m_lateConnects, std::move(sinkSettings))
{
}

CCommunicationProvider::~CCommunicationProvider()
{
    // Without a word to the frame: only so that an answer that is under way no longer reaches the DTM.
    CatchAndLog(Here(), [&] {
        if (m_connection->BeginClose()) {
            m_connection->EndClose();
        }
    });
}

void CCommunicationProvider::Initialize(IDTMStatus* status, IFdtInterfaceAccess* interfaces)
{
    const CLocation location = Here();
    if (!status) {
        throw CBaseException(location, ErrorCode::InvalidArgument, L"poDTMStatus == NULL");
    }
    if (!interfaces) {
        interfaces = dynamic_cast<IFdtInterfaceAccess*>(status);
    }
    if (!interfaces) {
        throw CBaseException(location, ErrorCode::InvalidArgument);
    }
    m_interfaces = interfaces;
    m_eventSink.Start();
    m_connection->Open(*status);
}

void CCommunicationProvider::Terminate()
{
    if (!m_connection->BeginClose()) {
        return;
    }
    CatchAndLog(L"CCommunicationProvider::AbortCommunication", [&] { AbortCommunication(); });
    m_connection->EndClose();
    EndOptimization();
}

void CCommunicationProvider::AbortCommunication()
{
    auto turn = m_connection->TakeTurn();
    const std::wstring reference = m_connection->GetReference();
    if (reference.empty()) {
        return;
    }
    m_connection->AbortPendingRequests();
    turn.Release();

    if (const auto parent = FindParent()) {
        parent->Abort(com::Bstr(BuildAbortDocument(reference)).Get());
    }
    m_connection->SetStateCommunicationSet();
}

com::Ptr<IFdtCommunication> CCommunicationProvider::FindParent() const
{
    IFdtInterfaceAccess* interfaces = m_interfaces;
    return interfaces ? interfaces->GetParentCommunication() : nullptr;
}

com::Ptr<IFdtCommunication> CCommunicationProvider::CheckRequest(const CLocation& location,
                                                                 DTMCondition condition) const
{
    m_connection->GetStatus(location).VerifyCondition(condition);
    CheckReference(location, condition, !m_connection->GetReference().empty());
    com::Ptr<IFdtCommunication> parent = FindParent();
    if (!parent) {
        throw CBaseException(location, ErrorCode::InvalidCommunicationPointer);
    }
    return parent;
}

template <class Call>
void CCommunicationProvider::Send(const CLocation& location, DTMCondition condition, const RequestItem& request,
                                  const wchar_t* logMessage, Call call)
{
    const com::Bstr invokeId(request.GetInvokeId());
    const com::Bstr document(request.GetRequest());

    auto turn = m_connection->TakeTurn();
    const auto parent = CheckRequest(location, condition);
    m_connection->BeginRequest(request);
    turn.Release();

    try {
        m_connection->Trace(location, logMessage, request.GetRequest());
        Ask(location, [&](VARIANT_BOOL* taken) { return call(*parent, invokeId.Get(), document.Get(), taken); });
    } catch (...) {
        m_connection->OnRequestRefused(request);
        throw;
    }
}

void CCommunicationProvider::ConnectRequest(std::wstring_view invokeId, std::wstring_view protocolId,
                                            std::wstring_view document, DisconnectWriter disconnect)
{
    Send(Here(), DTMCondition::ConnectRequest, RequestItem(RequestKind::Connect, invokeId, document),
         L"Connect Request", [&](IFdtCommunication& parent, BSTR id, BSTR request, VARIANT_BOOL* taken) {
             // The frame is asked without a sink, too; a sink that cannot be asked for the interface fails the request.
             const auto sink = com::QueryOptional<IFdtCommunicationEvents>(GetEventSink());
             m_lateConnects->Expect(invokeId, parent, std::move(disconnect));
             return parent.ConnectRequest(sink.Get(), id, com::Bstr(protocolId).Get(), request, taken);
         });
}

com::Ptr<IUnknown> CCommunicationProvider::GetEventSink() const
{
    return m_eventSink.GetEventSink();
}

void CCommunicationProvider::DisconnectRequest(std::wstring_view invokeId, std::wstring_view document)
{
    Send(Here(), DTMCondition::DisconnectRequest, RequestItem(RequestKind::Disconnect, invokeId, document),
         L"Disconnect Request",
         [](IFdtCommunication& parent, auto... arguments) { return parent.DisconnectRequest(arguments...); });
}

void CCommunicationProvider::TransactionRequest(std::wstring_view invokeId, std::wstring_view document,
                                                bool keepPending)
{
    Send(Here(), DTMCondition::TransactionRequest,
         RequestItem(RequestKind::Transaction, invokeId, document, keepPending), L"Transaction Request",
         [](IFdtCommunication& parent, auto... arguments) { return parent.TransactionRequest(arguments...); });
}

void CCommunicationProvider::Abort(std::wstring_view document)
{
    const CLocation location = Here();
    auto turn = m_connection->TakeTurn();
    const auto parent = CheckRequest(location, DTMCondition::Abort);
    m_connection->AbortPendingRequests();
    turn.Release();

    m_connection->Trace(location, L"Abort Request", document);
    parent->Abort(com::Bstr(document).Get());
    m_connection->SetStateCommunicationSet();
}

std::wstring CCommunicationProvider::GetSupportedProtocols()
{
    const CLocation location = Here();
    com::Bstr protocols;
    CheckCall(location,
              CheckRequest(location, DTMCondition::GetSupportedProtocols)->GetSupportedProtocols(protocols.Put()));
    return protocols.Text();
}

template <class Method>
void CCommunicationProvider::SendSequence(const CLocation& location, DTMCondition condition, Method method,
                                          std::wstring_view document)
{
    const auto parent = CheckRequest(location, condition);
    Ask(location, [&](VARIANT_BOOL* taken) { return (*parent.*method)(com::Bstr(document).Get(), taken); });
}

void CCommunicationProvider::SequenceBegin(std::wstring_view document)
{
    SendSequence(Here(), DTMCondition::SequenceBegin, &IFdtCommunication::SequenceBegin, document);
}

void CCommunicationProvider::SequenceStart(std::wstring_view document)
{
    SendSequence(Here(), DTMCondition::SequenceStart, &IFdtCommunication::SequenceStart, document);
}

void CCommunicationProvider::SequenceEnd(std::wstring_view document)
{
    SendSequence(Here(), DTMCondition::SequenceEnd, &IFdtCommunication::SequenceEnd, document);
}

WaitResult CCommunicationProvider::WaitForResponse(std::wstring_view invokeId, RequestItem& record,
                                                   std::uint32_t timeoutMs)
{
    const std::wstring id(invokeId);
    record = RequestItem(RequestKind::Any, id);
    const WaitResult result = GetResponseBuffer().Wait(record, timeoutMs);
    if (result == WaitResult::Timeout) {
        m_connection->OnWaitTimedOut(id);
    }
    return result;
}

void CCommunicationProvider::ClearPendingRequests()
{
    m_connection->ClearPendingRequests();
}

bool CCommunicationProvider::IsInitialized() const
{
    return m_connection->IsOpen();
}

CResponseBuffer& CCommunicationProvider::GetResponseBuffer()
{
    return m_connection->GetResponses();
}

bool CCommunicationProvider::IsOnline() const
{
    return m_connection->IsOnline();
}

std::wstring CCommunicationProvider::GetCommunicationReference() const
{
    return m_connection->GetReference();
}

SchemaVersion CCommunicationProvider::GetParentFdtVersion() const
{
    return m_connection->GetParentVersion();
}

ConnectionState CCommunicationProvider::GetConnectionState() const
{
    return m_connection->GetState();
}

bool CCommunicationProvider::ChangesTheConnection() const
{
    return m_connection->TurnIsOurs();
}

void CCommunicationProvider::BeginOptimization()
{
    Hold(FindParent());
}

void CCommunicationProvider::EndOptimization()
{
    Hold(nullptr);
}

void CCommunicationProvider::Hold(com::Ptr<IFdtCommunication> parent)
{
    // The former one leaves with the argument, so that its release is not under the lock.
    const std::scoped_lock lock(m_heldParentMutex);
    std::swap(m_heldParent, parent);
}
