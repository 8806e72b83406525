#pragma once

#include "dtm/fdt/communication/ResponseBuffer.h"
#include "dtm/fdt/communication/SchemaVersion.h"

#include <cstdint>
#include <functional>

class IDTMStatus;
class IFdtInterfaceAccess;

/// The provider's own view of the connection. Failed is after a communication error or an abort by the frame.
enum class ConnectionState { Failed, Online, CommunicationSet, GoingOnline, GoingOffline };

/// Writes the request that ends the connection of a communication reference.
using DisconnectWriter = std::function<std::wstring(std::wstring_view reference)>;

/// The way to the parent channel. A request returns once the frame has taken it, and throws when it has not; the
/// caller then waits for the answer under the same invoke id.
class CCommunicationProviderBase {
public:
    virtual ~CCommunicationProviderBase() = default;

    /// Without `interfaces`, the object behind the status must offer them. Neither is owned.
    virtual void Initialize(IDTMStatus* status, IFdtInterfaceAccess* interfaces = nullptr) = 0;
    /// Aborts the connection, ends a wait and forgets the DTM. Initialize may follow.
    virtual void Terminate() = 0;
    virtual CResponseBuffer& GetResponseBuffer() = 0;

    /// Ends the connection and every pending request at once.
    virtual void Abort(std::wstring_view document) = 0;
    /// With the way to close the connection that the frame may open after nobody waits for it any more.
    virtual void ConnectRequest(std::wstring_view invokeId, std::wstring_view protocolId, std::wstring_view document,
                                DisconnectWriter disconnect) = 0;
    virtual void DisconnectRequest(std::wstring_view invokeId, std::wstring_view document) = 0;
    /// With `keepPending` the request may be answered more than once.
    virtual void TransactionRequest(std::wstring_view invokeId, std::wstring_view document, bool keepPending) = 0;
    virtual std::wstring GetSupportedProtocols() = 0;
    virtual void SequenceBegin(std::wstring_view document) = 0;
    virtual void SequenceEnd(std::wstring_view document) = 0;
    virtual void SequenceStart(std::wstring_view document) = 0;

    /// Also drops the answers that nobody has fetched.
    virtual void ClearPendingRequests() = 0;
    virtual bool IsOnline() const = 0;
    /// Empty while there is no connection.
    virtual std::wstring GetCommunicationReference() const = 0;
    /// After a time-out the request is given up, unless it is kept pending, and a late answer is ignored.
    virtual WaitResult WaitForResponse(std::wstring_view invokeId, RequestItem& record, std::uint32_t timeoutMs) = 0;
    /// From the last connect answer; all zeros from an FDT 1.2 frame.
    virtual SchemaVersion GetParentFdtVersion() const = 0;
    virtual ConnectionState GetConnectionState() const = 0;

    /// The turn to use the communication. Its thread may take it again, and loses it by ending.
    virtual bool ObtainOwnership(std::uint32_t timeoutMs) = 0;
    virtual void ReleaseOwnership() = 0;
};
