#pragma once

#include "dtm/Profibus/access/DPV1XMLBuilder.h"
#include "dtm/Profibus/access/DPV1XMLExtractor.h"
#include "platform/thread/Timeout.h"

class CCommunicationProviderBase;
class CXMLLoader;

/// DP-V1 requests as calls that block until the device has answered. No answer, a communication error and a DP-V1
/// error code are thrown as CBaseException. Callers take turns through the ownership; nothing here checks it.
class CDPV1AccessSynchron {
public:
    /// The loader's schemas are the installed ones, whose version limits that of the requests. Not owned.
    explicit CDPV1AccessSynchron(CXMLLoader& schemas);
    CDPV1AccessSynchron();

    /// Not owned.
    void SetCommunicationProvider(CCommunicationProviderBase& provider) { m_provider = &provider; }
    /// Until this is called, every wait is without limit.
    void SetTimeouts(std::uint32_t connectMs, std::uint32_t readWriteMs, std::uint32_t disconnectMs);
    void SetConnectParameters(std::uint8_t busAddress, std::uint8_t api, std::wstring_view systemTag,
                              const SchemaVersion& version = {});

    /// Requests are written in the lowest of this version, the installed schema's and the frame's.
    void Connect(std::uint8_t busAddress, std::uint8_t api, std::wstring_view systemTag, const SchemaVersion& version);
    void Connect();
    void Disconnect();
    /// The record in hexadecimal digits.
    std::wstring Read(std::uint8_t slot, std::uint8_t index);
    void Write(std::uint8_t slot, std::uint8_t index, std::wstring_view data);
    /// Awaits no answer and needs no ownership. A failure is only logged.
    void Abort() noexcept;
    bool IsConnected() const;

    bool ObtainOwnership(std::uint32_t timeoutMs);
    void ReleaseOwnership();

private:
    CCommunicationProviderBase& Provider(const CLocation& location) const;
    template <class Send>
    CDPV1XMLExtractor Exchange(const CLocation& location, std::uint32_t timeoutMs, Send send);
    template <class Build>
    CDPV1XMLExtractor Transact(const CLocation& location, Build buildRequest);
    SchemaVersion GetInstalledSchemaVersion() const;
    void LimitSchemaVersion(const SchemaVersion& limit);

    std::uint8_t m_busAddress = 0;
    std::uint8_t m_api = 0;
    std::wstring m_systemTag;
    SchemaVersion m_version;
    std::uint32_t m_readWriteTimeoutMs = Threading::kNoTimeLimit;
    std::uint32_t m_connectTimeoutMs = Threading::kNoTimeLimit;
    std::uint32_t m_disconnectTimeoutMs = Threading::kNoTimeLimit;
    CCommunicationProviderBase* m_provider = nullptr;
    CXMLLoader* m_schemas;
    CDPV1XMLBuilder m_builder;
};
