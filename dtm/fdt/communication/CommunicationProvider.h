#pragma once

#include "dtm/fdt/communication/CommunicationProviderBase.h"
#include "dtm/fdt/communication/EventSink.h"
#include "dtm/foundation/errors/Location.h"
#include "dtm/ports/DTMCondition.h"
#include "platform/thread/Mutex.h"

#include <atomic>

class CConnection;
class CLateConnects;
struct IFdtCommunication;

/// Something that gets faster between two calls, by holding on to what it would otherwise fetch each time.
class IOptimizable {
public:
    virtual ~IOptimizable() = default;

    virtual void BeginOptimization() = 0;
    virtual void EndOptimization() = 0;
};

/// The DTM's one client of the parent's IFdtCommunication. It knows no protocol, and holds no lock while the parent
/// is called: the answer may come during that call, later, or on another thread.
class CCommunicationProvider : public CCommunicationProviderBase, public IOptimizable {
public:
    explicit CCommunicationProvider(EventSinkSettings sinkSettings = {});
    ~CCommunicationProvider() override;

    void Initialize(IDTMStatus* status, IFdtInterfaceAccess* interfaces = nullptr) override;
    void Terminate() override;
    bool IsInitialized() const;
    CResponseBuffer& GetResponseBuffer() override;

    void Abort(std::wstring_view document) override;
    void ConnectRequest(std::wstring_view invokeId, std::wstring_view protocolId, std::wstring_view document,
                        DisconnectWriter disconnect) override;
    void DisconnectRequest(std::wstring_view invokeId, std::wstring_view document) override;
    void TransactionRequest(std::wstring_view invokeId, std::wstring_view document, bool keepPending) override;
    std::wstring GetSupportedProtocols() override;
    void SequenceBegin(std::wstring_view document) override;
    void SequenceEnd(std::wstring_view document) override;
    void SequenceStart(std::wstring_view document) override;

    void ClearPendingRequests() override;
    bool IsOnline() const override;
    std::wstring GetCommunicationReference() const override;
    WaitResult WaitForResponse(std::wstring_view invokeId, RequestItem& record, std::uint32_t timeoutMs) override;
    SchemaVersion GetParentFdtVersion() const override;
    ConnectionState GetConnectionState() const override;
    /// Whether the calling chain of COM calls is inside a change of the connection, as in the frame's hearing of the
    /// online state that came with an answer: until it returns, no request goes out and no answer is handed on.
    bool ChangesTheConnection() const;

    bool ObtainOwnership(std::uint32_t timeoutMs) override { return m_ownership.Wait(timeoutMs); }
    void ReleaseOwnership() override { m_ownership.Release(); }

    void BeginOptimization() override;
    void EndOptimization() override;

protected:
    /// The sink that the frame is to answer a connect through, for the calling thread, as the interface table gives
    /// it: null when there is none or the table cannot give it.
    virtual com::Ptr<IUnknown> GetEventSink() const;

private:
    com::Ptr<IFdtCommunication> FindParent() const;
    com::Ptr<IFdtCommunication> CheckRequest(const CLocation& location, DTMCondition condition) const;
    template <class Call>
    void Send(const CLocation& location, DTMCondition condition, const RequestItem& request, const wchar_t* logMessage,
              Call call);
    template <class Method>
    void SendSequence(const CLocation& location, DTMCondition condition, Method method, std::wstring_view document);
    void AbortCommunication();
    void Hold(com::Ptr<IFdtCommunication> parent);

    std::shared_ptr<CLateConnects> m_lateConnects;
    std::shared_ptr<CConnection> m_connection;
    CEventSink m_eventSink;
    Threading::CMutex m_ownership;
    std::atomic<IFdtInterfaceAccess*> m_interfaces = nullptr;
    std::mutex m_heldParentMutex;
    com::Ptr<IFdtCommunication> m_heldParent;
};
