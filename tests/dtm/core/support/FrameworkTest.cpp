/*
 * Builds, renews and tears down the services a test works with, and turns calls that arrive later
 * into lists of text that can be compared. The constructor registers the rig's server before it
 * makes the first services, and the destructor releases them before it looks for failures of the
 * rig's actions. Between these, Open registers a control, and Received uses a marker notification
 * to know that all earlier ones have arrived.
 */
#include "tests/dtm/core/support/FrameworkTest.h"

#include "dtm/core/services/SatelliteServer.h"
#include "dtm/fdt/documents/DeviceType.h"
#include "platform/com/Guard.h"
#include "rig/common/Actions.h"
#include "rig/common/Servers.h"

FrameworkTest::FrameworkTest()
{
    rig::RegisterServer(rig::kStandInServer);
    Renew();
}

FrameworkTest::~FrameworkTest()
{
    // Terminating comes first, so that actions which run during it are counted too.
    Release();
    EXPECT_THAT(rig::TakeActionFailures(), testing::IsEmpty()) << "What the test asked the rig to do inside a call";
}

std::unique_ptr<CDTMBaseImpl> FrameworkTest::MakeServices()
{
    auto made = std::make_unique<CDTMBaseImpl>();
    made->Initialize(host, *this, com::Module::Instance());
    return made;
}

void FrameworkTest::Release()
{
    // The member is emptied before Terminate runs, so a second Release, even one from inside that
    // call, finds nothing to do.
    if (const auto released = std::move(services)) {
        released->Terminate();
    }
}

void FrameworkTest::Renew()
{
    Release();
    services = MakeServices();
    services->SetSystemTag(L"ST1");
    services->SetFrameContainer(frame.Get());
    services->SetDeviceType(CDeviceType(L"<fdt:DtmDeviceType xmlns:fdt='x-schema:FDTDataTypesSchema.xml'/>", nullptr));
    services->SetState(DTMState::Configured, true);
    // Cleared last, so that a test does not see the calls its own set-up caused.
    frame->Calls().Clear();
}

com::Ptr<FrameworkTest::Control> FrameworkTest::Open(std::wstring_view progId, std::wstring_view invokeId)
{
    const auto control = com::Make<Control>();
    services->GetUIManager().RegisterControl(progId, invokeId, control->Unknown());
    // Registering tells the frame of the change, which would otherwise show up in the test's
    // FrameCalls.
    frame->Calls().Clear();
    return control;
}

std::vector<std::string> FrameworkTest::Received(Control& control)
{
    // Notifications keep their order, so nothing can follow one that is sent last.
    static int marker = 9000;
    // The marker goes to every open control and is a new number each time, starting with 9001, so
    // one left from an earlier call cannot end this wait.
    services->GetUIManager().NotifyAllControls(static_cast<NotificationKind>(++marker), L"");
    control.Notifications().Await(std::to_string(marker));

    std::vector<std::string> received;
    for (const rig::Notification& notification : control.Notifications().Entries()) {
        // Drops the markers, including those sent while another control was read.
        if (notification.kind < 9000) {
            received.push_back(notification.Text());
        }
    }
    control.Notifications().Clear();
    return received;
}

std::vector<std::string> FrameworkTest::FrameCalls()
{
    std::vector<std::string> calls = frame->Calls().Texts();
    frame->Calls().Clear();
    return calls;
}

com::Ptr<IFdtChannelCollection> FrameworkTest::OnCreateChannelCollection()
{
    return TryCreateChannelDictionary();
}

void FrameworkTest::Host::Callback_OnLibraryNotification(LibraryNotification notification)
{
    calls.Record(L"Library", {std::to_wstring(static_cast<int>(notification))});
}

STDMETHODIMP FrameworkTest::Control::UpdateUI(LONG kind, VARIANT data)
{
    const auto action = std::exchange(insideNextDelivery, {});
    // The action runs before the listener records the delivery, so what arrives nested inside it
    // is recorded first. If the action fails, the delivery is not recorded.
    if (action && FAILED(com::Guard([&] { rig::RunAction(action); }))) {
        return E_FAIL;
    }
    return Listener::UpdateUI(kind, data);
}
