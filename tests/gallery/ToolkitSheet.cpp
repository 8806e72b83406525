/*
 * Shows the sampler in a test host, fits the frame and the view to its content plus a margin, and
 * saves a picture of the frame as toolkit.png.
 */
#include "platform/com/Apartment.h"
#include "rig/common/Wrapper.h"
#include "rig/screenshot/Screenshot.h"
#include "rig/user/Input.h"
#include "tests/ui/toolkit/host/Sampler.h"

int main()
{
    rig::EndUnlessStartedByTheWrapper();
    constexpr int kMargin = 8;

    const com::Apartment apartment;
    TestHost host;
    const TestView& view = ShowSampler(host);
    const win::Box sheet{0, 0, view.content.width + kMargin, view.content.height + kMargin};
    host.frame.Move(sheet);
    view.Move(sheet);
    rig::PumpMessages();
    rig::Screenshot(host.frame).SavePng("toolkit.png");
}
