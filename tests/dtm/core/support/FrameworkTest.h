#pragma once

#include "dtm/core/services/DTMBaseImpl.h"
#include "rig/frame/Frame.h"
#include "rig/frame/Listener.h"
#include "tests/dtm/support/FakeHost.h"

#include <gmock/gmock.h>

/// The framework services of the DTM "ST1", configured and inside the rig's frame, with no product on top.
class FrameworkTest : public testing::Test, private IDTMBaseCustomization {
protected:
    /// Records the library notifications as "Library(1)".
    struct Host : FakeHost {
        void Callback_OnLibraryNotification(LibraryNotification notification) override;
    };

    /// A user interface that can act inside a delivery.
    struct Control : rig::Listener {
        STDMETHODIMP UpdateUI(LONG kind, VARIANT data) override;

        std::function<void()> insideNextDelivery;
    };

    FrameworkTest();
    ~FrameworkTest() override;

    std::unique_ptr<CDTMBaseImpl> MakeServices();
    /// Terminates and deletes the services, as a released DTM does.
    void Release();
    /// Releases the services and makes them anew, configured inside the frame, which forgets its calls.
    void Renew();

    com::Ptr<Control> Open(std::wstring_view progId = L"View", std::wstring_view invokeId = L"ui-1");
    /// Waits for all that is on its way to the control, and returns and forgets what it has received.
    std::vector<std::string> Received(Control& control);
    /// The calls that the frame has received, which it then forgets.
    std::vector<std::string> FrameCalls();

    Host host;
    const com::Ptr<rig::Frame> frame = com::Make<rig::Frame>();
    std::unique_ptr<CDTMBaseImpl> services;

private:
    com::Ptr<IFdtChannelCollection> OnCreateChannelCollection() override;
};
