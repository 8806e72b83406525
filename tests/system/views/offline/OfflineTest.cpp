/*
 * Opens the offline function of a started device for the tests, either by itself or around a
 * control built in this process, and collects the texts of the dialogs that the frame recorded.
 */
#include "tests/system/views/offline/OfflineTest.h"

#include "gui-offline/model/EditModel.h"
#include "ui/offline/OfflineViews.h"
#include "ui/shell/control/Diagnosticview.h"

void OfflineTest::Open(int viewId, std::wstring_view userLevel)
{
    device = &Start(Stage::Configured, userLevel);
    user = &OpenFunction(*device, rig::kOfflineFunction);
    user->Open(viewId);
    // Drops what the opening itself recorded, so that a test counts and reads just the calls that
    // follow.
    frame->Calls().Clear();
}

IUIController& OfflineTest::OpenFromWithin(std::wstring_view userLevel)
{
    const ControlIdentity identity{.progId = rig::kOfflineControlProgId.data()};
    const auto control = com::Make<CDiagnosticviewBase>(identity, std::make_unique<CEditModel>(OfflineViews()));
    device = &Start(Stage::Configured, userLevel);
    user = &OpenFunction(*device, rig::kOfflineFunction, static_cast<IDtmActiveXControl*>(control.Get()));
    frame->Calls().Clear();
    return control->Controller();
}

std::vector<std::wstring> OfflineTest::Messages() const
{
    std::vector<std::wstring> texts;
    for (const rig::UserMessage& message : frame->Dialogs()) {
        texts.push_back(message.text);
    }
    return texts;
}
