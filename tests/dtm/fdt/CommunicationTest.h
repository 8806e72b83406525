#pragma once

#include "dtm/fdt/communication/CommunicationProvider.h"
#include "platform/com/Bstr.h"
#include "rig/actuator/BusMaster.h"
#include "tests/dtm/support/FakeHost.h"

#include <gtest/gtest.h>

#include <optional>

/// A bus master that also lets the test call the DTM's event sink itself.
class OpenBusMaster : public rig::BusMaster {
public:
    STDMETHODIMP ConnectRequest(IFdtCommunicationEvents* events, BSTR invokeId, BSTR protocolId, BSTR fieldbusFrame,
                                VARIANT_BOOL* result) override
    {
        sink = events;
        protocol = com::Text(protocolId);
        return BusMaster::ConnectRequest(events, invokeId, protocolId, fieldbusFrame, result);
    }

    STDMETHODIMP SequenceBegin(BSTR, VARIANT_BOOL* result) override
    {
        *result = VARIANT_TRUE;
        return S_OK;
    }

    STDMETHODIMP SequenceStart(BSTR, VARIANT_BOOL*) override { return S_OK; }

    com::Ptr<IFdtCommunicationEvents> sink;
    std::wstring protocol;
};

/// A provider that hands the frame the sink that the test gives it, as the interface table would.
class SinkProvider final : public CCommunicationProvider {
public:
    using CCommunicationProvider::CCommunicationProvider;

    /// While set, in place of the provider's own.
    std::optional<com::Ptr<IUnknown>> sink;

private:
    com::Ptr<IUnknown> GetEventSink() const override { return sink ? *sink : CCommunicationProvider::GetEventSink(); }
};

/// An initialised provider whose parent lives in the apartment of the test's own thread, as a frame's channel does.
class CommunicationTest : public testing::Test, private FakeInterfaceAccess {
protected:
    /// For a wait that is meant to run out.
    static constexpr std::uint32_t kBriefly = 1;

    CommunicationTest();
    ~CommunicationTest() override;

    /// Runs the work in another apartment while this one serves calls, and passes on what it throws.
    static void OnWorker(const std::function<void()>& work, const std::function<void()>& meanwhile = {});
    void Initialize();
    void WithdrawParent();

    FakeHost host;
    std::optional<SinkProvider> provider{std::in_place};
    const com::Ptr<OpenBusMaster> bus;

private:
    com::Ptr<IFdtCommunication> GetParentCommunication() override;

    DWORD m_parentCookie = 0;
};
