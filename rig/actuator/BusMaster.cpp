/*
 * Answers a DTM's connect, read, write and disconnect requests from simulated actuators. The three
 * request methods share Take, which parses and journals the document, runs a scripted action and
 * picks a scripted reply. Respond then settles when the answer goes out, Execute and Transact what
 * it says. Executing a connect stores its sink and bus address in m_connections, where later
 * requests find them by reference.
 */
#include "rig/actuator/BusMaster.h"

#include "rig/common/Actions.h"
#include "rig/common/Ask.h"

#include "platform/com/Guid.h"
#include "platform/com/QueuedCalls.h"

namespace rig {
namespace {

using Kind = Request::Kind;

/// DP-V1: access denied.
constexpr std::wstring_view kRefusedByStation = L"80B600";

std::wstring NewReference()
{
    // The text comes in braces, and both are cut off: substr starts after the first, and size() -
    // 2 leaves out the last.
    const std::wstring braced = com::GuidText(com::NewGuid());
    return braced.substr(1, braced.size() - 2);
}

// Two bytes shrink to one for Short, grow to three for TooLong, and become four Zs for
// NotHexadecimal. Empty data stay empty under Short, where size() - 1 would wrap round.
std::string Spoilt(Bytes data, Reply reply)
{
    switch (reply) {
    case Reply::Empty:
        return {};
    case Reply::Short:
        data.resize(data.empty() ? 0 : data.size() - 1);
        return ToHex(data);
    case Reply::TooLong:
        return ToHex(data) + "EE";
    case Reply::NotHexadecimal:
        return std::string(ToHex(data).size(), 'Z');
    default:
        return ToHex(data);
    }
}

auto EventFor(Kind kind)
{
    return kind == Kind::Connect      ? &IFdtCommunicationEvents::OnConnectResponse
           : kind == Kind::Disconnect ? &IFdtCommunicationEvents::OnDisconnectResponse
                                      : &IFdtCommunicationEvents::OnTransactionResponse;
}

/// The sink may have to wait for the DTM's worker, and that for a call to this thread.
void Raise(const com::Ptr<IFdtCommunicationEvents>& sink, auto event, const auto&... texts)
{
    com::RenewQueuedCalls();
    Ask(sink, event, texts...);
}

} // namespace

void BusMaster::AnswerHeld(Reply reply)
{
    if (!PumpUntil([&] { return !m_held.empty(); })) {
        throw std::runtime_error("No request is held. So far:" + m_requests.Listing());
    }
    // Taken off the queue before it is answered, because Respond may queue it again at the back
    // (WhenTold), and raising an event may let in a request that changes m_held.
    Exchange oldest = std::move(m_held.front());
    m_held.pop_front();
    Respond(std::move(oldest), reply);
}

// The scripts go first, since Respond looks for a rewriter only when it answers: held requests
// thus get plain responses. Reply::Later never puts one back into m_held, so the loop ends.
void BusMaster::Recover()
{
    m_replies.Clear();
    m_actions.Clear();
    m_rewriters.Clear();
    while (!m_held.empty()) {
        AnswerHeld(Reply::Later);
    }
}

void BusMaster::AbortConnections()
{
    // The map is emptied before the first OnAbort. A sink that calls back finds its connection
    // closed, and no change to m_connections can disturb the loop.
    for (const auto& [reference, connection] : std::exchange(m_connections, {})) {
        Raise(connection.sink, &IFdtCommunicationEvents::OnAbort, reference);
    }
}

STDMETHODIMP BusMaster::Abort(BSTR fieldbusFrame)
{
    return com::Guard([&] {
        const Request request = Request::Parse(com::View(fieldbusFrame));
        m_requests.Add(request);
        // Taken out whole, because releasing the sink may let the next request in.
        std::ignore = m_connections.extract(request.reference);
    });
}

// The protocol ID is not looked at. The sink given here is kept with the connection and serves its
// later requests too.
STDMETHODIMP BusMaster::ConnectRequest(IFdtCommunicationEvents* events, BSTR invokeId, BSTR, BSTR fieldbusFrame,
                                       VARIANT_BOOL* result)
{
    return Take(invokeId, fieldbusFrame, result, events);
}

STDMETHODIMP BusMaster::DisconnectRequest(BSTR invokeId, BSTR fieldbusFrame, VARIANT_BOOL* result)
{
    return Take(invokeId, fieldbusFrame, result);
}

STDMETHODIMP BusMaster::TransactionRequest(BSTR invokeId, BSTR fieldbusFrame, VARIANT_BOOL* result)
{
    return Take(invokeId, fieldbusFrame, result);
}

STDMETHODIMP BusMaster::GetSupportedProtocols(BSTR* protocols)
{
    return com::Guard([&] {
        BSTR& answer = com::Out(protocols);
        answer = com::Bstr(SupportedProtocols()).Detach();
    });
}

// A connect gets a new reference and brings its own sink; other requests borrow the sink of the
// connection they name. If none is open, the sink stays null and the request is refused, though it
// is journaled all the same.
HRESULT BusMaster::Take(BSTR invokeId, BSTR document, VARIANT_BOOL* result, Sink sink)
{
    return com::Guard([&] {
        VARIANT_BOOL& taken = com::Out(result);
        Request request = Request::Parse(com::View(document));
        if (request.kind == Kind::Connect) {
            request.reference = NewReference();
        } else if (const auto open = m_connections.find(request.reference); open != m_connections.end()) {
            sink = open->second.sink;
            request.busAddress = request.kind == Kind::Disconnect ? request.busAddress : open->second.busAddress;
        }
        m_requests.Add(request);
        // The sink has been copied by now, so the action may end the connection and the request
        // can still be answered. A reply that the action scripts is in place when this request
        // looks for one.
        if (const auto action = m_actions.Take(request.Text())) {
            RunAction(action);
        }

        // Without a sink the script is not asked, so a refused request uses up no scripted reply.
        const Reply reply = sink ? m_replies.Take(request.Text(), Reply::Later) : Reply::Refuse;
        if (reply != Reply::Refuse && reply != Reply::Fail) {
            Respond({std::move(request), com::Text(invokeId), std::move(sink)}, reply);
            taken = VARIANT_TRUE;
        }
        return reply == Reply::Fail ? E_FAIL : S_OK;
    });
}

void BusMaster::Respond(Exchange exchange, Reply reply)
{
    if (reply == Reply::WhenTold) {
        m_held.push_back(std::move(exchange));
    } else if (reply == Reply::InsideThenAbort) {
        // Copied before the exchange is moved away. After a disconnect, Execute has already
        // removed the connection, erase returns 0 and no OnAbort follows.
        const std::wstring reference = exchange.request.reference;
        const Sink sink = exchange.sink;
        Respond(std::move(exchange), Reply::Inside);
        if (m_connections.erase(reference) != 0) {
            Raise(sink, &IFdtCommunicationEvents::OnAbort, reference);
        }
    } else if (reply == Reply::Abort) {
        // The request is not executed. Its connection closes at once, though the sink hears of it
        // only when the posted call runs.
        m_connections.erase(exchange.request.reference);
        m_dispatcher.Post(
            [exchange] { Raise(exchange.sink, &IFdtCommunicationEvents::OnAbort, exchange.request.reference); });
    } else if (reply != Reply::Never) {
        // Execute runs now even for Later; only the delivery waits. A write has thus reached the
        // actuator, and a connect has opened its connection, before the DTM hears of it. A held
        // request is executed only when it is told.
        const std::wstring sound = Execute(exchange, reply);
        const Rewriter rewrite = m_rewriters.Take(exchange.request.Text());
        // Captured by value, because a posted delivery outlives this call.
        const auto deliver = [exchange, response = rewrite ? rewrite(sound) : sound] {
            Raise(exchange.sink, EventFor(exchange.request.kind), exchange.invokeId, response);
        };
        reply == Reply::Inside ? deliver() : m_dispatcher.Post(deliver);
    }
}

std::vector<com::Ptr<IFdtCommunicationEvents>> BusMaster::Sinks() const
{
    std::vector<Sink> sinks;
    for (const auto& [reference, connection] : m_connections) {
        sinks.push_back(connection.sink);
    }
    return sinks;
}

std::wstring BusMaster::Execute(const Exchange& exchange, Reply reply)
{
    Request request = exchange.request;
    // These replies return before anything is done: no connection opens or closes and no actuator
    // is asked. The replies that spoil data go on below and matter to reads only.
    switch (reply) {
    case Reply::ErrorCode:
        // A failed connect names no connection.
        request.reference = request.kind == Kind::Connect ? L"" : request.reference;
        return Response(request, kRefusedByStation);
    case Reply::CommunicationError:
        return CommunicationErrorResponse();
    case Reply::NotXml:
        return L"<FDT><";
    default:
        break;
    }

    switch (request.kind) {
    case Kind::Connect:
        m_connections[request.reference] = {request.busAddress, exchange.sink};
        return Response(request);
    case Kind::Disconnect:
        m_connections.erase(request.reference);
        return Response(request);
    default:
        return Transact(request, reply);
    }
}

std::wstring BusMaster::Transact(const Request& request, Reply reply)
{
    // StationAt would create a missing actuator, so contains is asked first. An address without
    // its own is served by the shared m_station.
    Actuator& station = m_stations.contains(request.busAddress) ? StationAt(request.busAddress) : m_station;
    if (request.kind == Kind::Write) {
        return Response(request, station.WriteFromBus(request.address, request.data) ? kNoError : kRefusedByStation);
    }
    const std::optional<Bytes> data = station.ReadFromBus(request.address);
    return data ? Response(request, kNoError, Spoilt(*data, reply)) : Response(request, kRefusedByStation);
}

} // namespace rig
