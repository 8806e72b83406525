#pragma once

#include "rig/actuator/Actuator.h"
#include "rig/actuator/BusDocuments.h"
#include "rig/common/Dispatcher.h"
#include "rig/common/Script.h"

#include "interfaces/TypeLibraries.h"
#include "platform/com/Object.h"

namespace rig {

/// How a request is answered. From ErrorCode on it does not reach the actuator.
enum class Reply {
    Later,    ///< Soundly, after the call has returned.
    Inside,   ///< Soundly, before the call returns.
    WhenTold, ///< By AnswerHeld.

    // The data of a read are spoilt.
    Empty,
    Short,   ///< By one byte.
    TooLong, ///< By one byte.
    NotHexadecimal,

    ErrorCode,
    CommunicationError,
    NotXml,
    Abort, ///< The connection ends with OnAbort.
    /// Soundly, before the call returns, and then the connection ends with OnAbort: the cable is pulled just after.
    InsideThenAbort,
    Never,
    Refuse, ///< S_OK with a false result.
    Fail,   ///< E_FAIL.
};

/// The channel above a DTM: a PROFIBUS master with simulated actuators behind it. It lives on the frame's thread,
/// journals every request, and refuses those that name no open connection. Make it with com::Make.
class BusMaster : public com::Object<com::Dual<IFdtCommunication, kFdtLibrary>> {
public:
    using Rewriter = std::function<std::wstring(const std::wstring& response)>;

    explicit BusMaster(int typeCode = Actuator::kUsualTypeCode) : m_station(typeCode) {}

    /// The actuator that answers at every address which has none of its own.
    Actuator& Station() { return m_station; }
    /// Gives an address an actuator of its own, unless it has one.
    Actuator& StationAt(int busAddress) { return m_stations[busAddress]; }

    Journal<Request>& Requests() { return m_requests; }
    std::size_t OpenConnections() const { return m_connections.size(); }
    /// The sinks that the DTMs handed over with the open connections.
    std::vector<com::Ptr<IFdtCommunicationEvents>> Sinks() const;

    /// Answers the next requests that match `pattern`, such as "read 53" or "write", otherwise than usual.
    void Answer(std::string pattern, Reply reply, int times = 1) { m_replies.Add(std::move(pattern), reply, times); }
    /// Runs `action` inside the next requests that match `pattern`, before they are answered.
    void During(std::string pattern, std::function<void()> action, int times = 1)
    {
        m_actions.Add(std::move(pattern), std::move(action), times);
    }
    /// Sends what `rewrite` makes of them in place of the responses to the next requests that match `pattern`.
    void Rewrite(std::string pattern, Rewriter rewrite, int times = 1)
    {
        m_rewriters.Add(std::move(pattern), std::move(rewrite), times);
    }
    /// Answers the oldest request that waits to be told, pumping until there is one, or throws.
    void AnswerHeld(Reply reply = Reply::Inside);
    /// Forgets the script and answers whatever is held.
    void Recover();
    /// Ends every connection with OnAbort, as when the cable is pulled.
    void AbortConnections();

    STDMETHODIMP Abort(BSTR fieldbusFrame) override;
    STDMETHODIMP ConnectRequest(IFdtCommunicationEvents* events, BSTR invokeId, BSTR protocolId, BSTR fieldbusFrame,
                                VARIANT_BOOL* result) override;
    STDMETHODIMP DisconnectRequest(BSTR invokeId, BSTR fieldbusFrame, VARIANT_BOOL* result) override;
    STDMETHODIMP TransactionRequest(BSTR invokeId, BSTR fieldbusFrame, VARIANT_BOOL* result) override;
    STDMETHODIMP GetSupportedProtocols(BSTR* protocols) override;
    STDMETHODIMP SequenceBegin(BSTR, VARIANT_BOOL*) override { return E_NOTIMPL; }
    STDMETHODIMP SequenceStart(BSTR, VARIANT_BOOL*) override { return E_NOTIMPL; }
    STDMETHODIMP SequenceEnd(BSTR, VARIANT_BOOL*) override { return E_NOTIMPL; }

private:
    using Sink = com::Ptr<IFdtCommunicationEvents>;

    struct Connection {
        int busAddress;
        Sink sink;
    };

    /// A request with what its answer needs.
    struct Exchange {
        Request request;
        std::wstring invokeId;
        Sink sink;
    };

    HRESULT Take(BSTR invokeId, BSTR document, VARIANT_BOOL* result, Sink sink = {});
    void Respond(Exchange exchange, Reply reply);
    /// Does what the request asks, as far as `reply` lets it, and gives the response.
    std::wstring Execute(const Exchange& exchange, Reply reply);
    std::wstring Transact(const Request& request, Reply reply);

    Actuator m_station;
    std::map<int, Actuator> m_stations;
    Journal<Request> m_requests;
    Script<Reply> m_replies;
    Script<std::function<void()>> m_actions;
    Script<Rewriter> m_rewriters;
    /// By communication reference.
    std::map<std::wstring, Connection> m_connections;
    std::deque<Exchange> m_held;
    Dispatcher m_dispatcher;
};

} // namespace rig
