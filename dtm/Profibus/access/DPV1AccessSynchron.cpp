/*
 * Turns each DP-V1 service into a blocking exchange: a request document is built and sent through
 * the communication provider under a fresh invoke id, then the answer to that id is awaited,
 * checked for errors and handed back as an extractor. Connect, Disconnect, Read and Write go this
 * way, while Abort sends without waiting. The provider must be set before any of them. Connecting
 * comes before reading and writing, because it settles the schema version of the builder and
 * leaves in the provider the communication reference that later requests quote.
 */
#include "dtm/Profibus/access/DPV1AccessSynchron.h"

#include "dtm/fdt/communication/CommunicationProviderBase.h"
#include "dtm/fdt/communication/IdGenerator.h"
#include "dtm/fdt/documents/ProtocolIds.h"
#include "dtm/foundation/errors/Catch.h"
#include "dtm/foundation/xml/XMLLoader.h"
#include "platform/com/Guard.h"

#include <algorithm>

namespace {

/// Masters write the code with any number of digits, so it is judged as text.
bool HasNonZeroErrorCode(std::wstring_view code)
{
    // An empty text has no such character either, so a response without a code counts as no error.
    // "000" gives false, "00A0" gives true.
    return code.find_first_not_of(L'0') != code.npos;
}

// The communication error is looked for first, so a response holding both kinds is reported as
// that one. It carries the whole document as its detail, a DP-V1 error only the code.
CDPV1XMLExtractor ValidateResponseXML(std::wstring_view text)
{
    const CLocation location = L"CDPV1AccessSynchron::ValidateResponseXML";
    CDPV1XMLExtractor response;
    response.LoadXML(text);
    if (response.HasCommunicationError()) {
        throw CBaseException(location, ErrorCode::FdtCommunicationError, text);
    }
    if (const std::wstring code = response.GetErrorCode(); HasNonZeroErrorCode(code)) {
        throw CBaseException(location, ErrorCode::Dpv1Error, code);
    }
    return response;
}

} // namespace

CDPV1AccessSynchron::CDPV1AccessSynchron(CXMLLoader& schemas) : m_schemas(&schemas) {}

CDPV1AccessSynchron::CDPV1AccessSynchron() : CDPV1AccessSynchron(GetXMLLoader()) {}

// An exchange takes its limit when it starts, so a change does not reach a wait that is already
// running.
void CDPV1AccessSynchron::SetTimeouts(std::uint32_t connectMs, std::uint32_t readWriteMs, std::uint32_t disconnectMs)
{
    m_connectTimeoutMs = connectMs;
    m_readWriteTimeoutMs = readWriteMs;
    m_disconnectTimeoutMs = disconnectMs;
}

// Nothing is sent here; the next Connect uses the values. Disconnect writes the address and the
// API from the same members, so they have to stay those of the standing connection until it is
// closed. As LimitSchemaVersion only lowers the version, this is also the one place where it can
// rise again.
void CDPV1AccessSynchron::SetConnectParameters(std::uint8_t busAddress, std::uint8_t api, std::wstring_view systemTag,
                                               const SchemaVersion& version)
{
    m_busAddress = busAddress;
    m_api = api;
    m_systemTag = systemTag;
    m_version = version;
}

CCommunicationProviderBase& CDPV1AccessSynchron::Provider(const CLocation& location) const
{
    if (!m_provider) {
        throw CBaseException(location, ErrorCode::NotInitialized);
    }
    return *m_provider;
}

template <class Send>
CDPV1XMLExtractor CDPV1AccessSynchron::Exchange(const CLocation& location, std::uint32_t timeoutMs, Send send)
{
    CCommunicationProviderBase& provider = Provider(location);
    return PassOn(location, [&] {
        // The wait below asks for this id, which is what ties an answer to its own request.
        const std::wstring invokeId = CIdGenerator::NewGuidText();
        send(provider, invokeId);

        RequestItem record;
        const WaitResult result = provider.WaitForResponse(invokeId, record, timeoutMs);
        // An aborted record counts as no answer, even if the wait itself succeeded. The detail of
        // the error is the wait result as a number.
        if (result != WaitResult::Received || record.IsAborted()) {
            throw CBaseException(location, ErrorCode::NoResponse, text::ToString(static_cast<int>(result)));
        }
        return ValidateResponseXML(record.GetResponse());
    });
}

void CDPV1AccessSynchron::Connect(std::uint8_t busAddress, std::uint8_t api, std::wstring_view systemTag,
                                  const SchemaVersion& version)
{
    SetConnectParameters(busAddress, api, systemTag, version);
    Connect();
}

void CDPV1AccessSynchron::Connect()
{
    const CLocation location = Here();
    Exchange(location, m_connectTimeoutMs, [&](CCommunicationProviderBase& provider, std::wstring_view invokeId) {
        // Clearing comes before the request is made, so that the new one is not among those
        // cleared.
        provider.ClearPendingRequests();
        // Nothing is lower than no version at all, so the schema need not be loaded for that.
        LimitSchemaVersion(m_version == SchemaVersion{} ? m_version : GetInstalledSchemaVersion());
        // The builder has been limited by now, which matters because its version decides whether
        // the system tag is written.
        provider.ConnectRequest(
            invokeId, kProfibusDpV1Protocol, m_builder.CreateConnectRequest(m_busAddress, m_api, m_systemTag),
            [builder = m_builder, busAddress = m_busAddress, api = m_api](std::wstring_view reference) {
                // The reference is not known before the connection stands, so the provider gets a
                // function to write the disconnect request with. It captures copies instead of
                // this object, and so keeps the values of this connection whatever is set here
                // later.
                return builder.CreateDisconnectRequest(busAddress, api, reference);
            });
    });
    // An answer free of errors is not enough: without a reference later requests could not name
    // the connection.
    if (m_provider->GetCommunicationReference().empty() ||
        m_provider->GetConnectionState() != ConnectionState::Online) {
        throw CBaseException(location, ErrorCode::NoConnection);
    }
    // The frame's version is applied only after connecting, so the connect request was written
    // without regard to it. With 1.2.1 asked for and installed but 1.2.0 in the frame, the
    // requests from here on are 1.2.0.
    LimitSchemaVersion(m_provider->GetParentFdtVersion());
}

void CDPV1AccessSynchron::Disconnect()
{
    Exchange(Here(), m_disconnectTimeoutMs, [&](CCommunicationProviderBase& provider, std::wstring_view invokeId) {
        const std::wstring reference = provider.GetCommunicationReference();
        provider.DisconnectRequest(invokeId, m_builder.CreateDisconnectRequest(m_busAddress, m_api, reference));
    });
}

// The request is built at the moment of sending, with the reference that the provider holds then,
// so callers need not keep one.
template <class Build>
CDPV1XMLExtractor CDPV1AccessSynchron::Transact(const CLocation& location, Build buildRequest)
{
    return Exchange(
        location, m_readWriteTimeoutMs, [&](CCommunicationProviderBase& provider, std::wstring_view invokeId) {
            provider.TransactionRequest(invokeId, buildRequest(provider.GetCommunicationReference()), false);
        });
}

std::wstring CDPV1AccessSynchron::Read(std::uint8_t slot, std::uint8_t index)
{
    const CLocation location = Here();
    const CDPV1XMLExtractor response = Transact(
        location, [&](std::wstring_view reference) { return m_builder.CreateReadRequest(slot, index, reference); });
    // A response can pass the error checks and still hold no data; the read then throws instead of
    // returning an empty record.
    return PassOn(location, [&] { return response.GetByteArray(); });
}

void CDPV1AccessSynchron::Write(std::uint8_t slot, std::uint8_t index, std::wstring_view data)
{
    // The response is checked like that of a read and then dropped, so returning without an
    // exception is the only sign of success.
    Transact(Here(),
             [&](std::wstring_view reference) { return m_builder.CreateWriteRequest(slot, index, reference, data); });
}

void CDPV1AccessSynchron::Abort() noexcept
{
    const CLocation location = Here();
    // The provider is fetched inside the guarded part, so that a missing one is logged too and
    // nothing leaves this noexcept method.
    CatchAndLog(location, [&] {
        CCommunicationProviderBase& provider = Provider(location);
        provider.Abort(m_builder.CreateAbortRequest(provider.GetCommunicationReference()));
    });
}

// Without a provider this throws NotInitialized; it does not answer false.
bool CDPV1AccessSynchron::IsConnected() const
{
    return Provider(Here()).IsOnline();
}

bool CDPV1AccessSynchron::ObtainOwnership(std::uint32_t timeoutMs)
{
    return Provider(Here()).ObtainOwnership(timeoutMs);
}

void CDPV1AccessSynchron::ReleaseOwnership()
{
    Provider(Here()).ReleaseOwnership();
}

SchemaVersion CDPV1AccessSynchron::GetInstalledSchemaVersion() const
{
    // Validation adds the default values of the schema, and its version is one of them. Without a schema, or with
    // one that says nothing readable, the requests keep to the plain form; that is no fault to report.
    return com::GuardOr(SchemaVersion{}, [&] {
        // The request is a throw-away document: its address, API and tag are mere fillers, and
        // only the version at its root is read.
        SchemaVersion version;
        version.Read(m_schemas->LoadFromString(m_builder.CreateConnectRequest(0, 0, L"tag"), kValidate)
                         .ValueAt(L"//FDT/@schemaVersion"));
        return version;
    });
}

// Keeps the member and the builder's copy in step. A higher limit changes nothing: 1.2.0 limited
// by 1.2.1 stays 1.2.0.
void CDPV1AccessSynchron::LimitSchemaVersion(const SchemaVersion& limit)
{
    m_version = std::min(m_version, limit);
    m_builder.SetSchemaVersion(m_version);
}
