/*
 * Checks the edit model and the method proxy against a test host and fake DTMs. The model derives
 * from lock, user level and view states whether editing is allowed and which indicator shows. The
 * proxy runs a DTM's method: StartMethod takes over the frame, step notifications bring layouts to
 * show, entries are collected until a button sends them back, and an end notification or a cancel
 * releases the frame. In the fixture the proxy sees events before the model does.
 */
#include "rig/user/Input.h"
#include "tests/ui/toolkit/host/FakeDtm.h"
#include "tests/ui/toolkit/host/TestHost.h"
#include "ui/toolkit/controls/FdtButtonControl.h"
#include "ui/toolkit/controls/base/InputControlBase.h"
#include "ui/toolkit/model/MethodProxy.h"

#include <gtest/gtest.h>

namespace {

using namespace MethodNotification;
using Log = std::vector<std::wstring>;

TEST(EditModel, AllowsEditingOnlyWithTheLockAndAboveObserver)
{
    TestHost host;
    EXPECT_TRUE(host.model.IsEditAllowed());
    host.SetDataSetLocked(false);
    EXPECT_FALSE(host.model.IsEditAllowed());
    host.SetDataSetLocked(true);
    host.SetUserLevel(L"observer");
    EXPECT_FALSE(host.model.IsEditAllowed());
}

TEST(EditModel, ShowsTheWorstStateOfAllViews)
{
    TestHost host;
    // At this point there is no view to summarise, and the result is no indicator.
    host.model.UpdateSummaryState(0);
    EXPECT_EQ(host.statusArea.indicator, SummaryIndicator::None);

    host.LoadLayout(L"<ApplicationArea><GenericView viewId='1'/><GenericView viewId='2'/></ApplicationArea>");
    // View 2 keeps this state throughout and has no indicator of its own, so the first case still
    // expects None.
    host.View(2).summary.state = ControlState::InstanceDataset;
    for (const auto& [state, indicator] : {std::pair(ControlState::Normal, SummaryIndicator::None),
                                           {ControlState::Modified, SummaryIndicator::Modified},
                                           {ControlState::Invalid, SummaryIndicator::Invalid},
                                           {ControlState::NotAvailable, SummaryIndicator::NotAvailable}}) {
        host.View(1).summary.state = state;
        // The call names view 2 although view 1 has changed, which shows that the states of both
        // are taken into account.
        host.model.UpdateSummaryState(2);
        EXPECT_EQ(host.statusArea.indicator, indicator);
    }
}

// A step's layout is shown under this id, whatever viewId it carries itself, which is 3 in the
// text below.
constexpr int kMethodView = 999999;
// The empty clicked attribute and the empty values are the places where the proxy enters the
// answer. The values match the controls by tag, and the apostrophe in one tag checks that the
// lookup copes with it.
constexpr wchar_t kStepText[] = LR"(<Step clicked=""><ApplicationArea>
  <GenericView viewId="3" layoutManager="SingleColumnLayout">
    <FdtTextControl controlId="1" tag="it's"><Validator type="numericRange" max="9"/></FdtTextControl>
    <FdtComboBoxControl controlId="2" tag="mode"><Choice tag="m1" caption="One"/></FdtComboBoxControl>
    <FdtBitEnumeratedControl controlId="3" tag="bits"><BitEnumerator value="4"/></FdtBitEnumeratedControl>
    <FdtButtonControl controlId="4" tag="next" actionId="1"/>
  </GenericView></ApplicationArea>
  <Value tag="it's" value=""/><Value tag="mode" value=""/><Value tag="bits" value=""/></Step>)";

class MethodProxy : public testing::Test {
protected:
    MethodProxy()
    {
        proxy.Initialize(host, dtm->Unknown(), host.model);
        // Returning the proxy's result lets events that it doesn't handle go on to the model.
        host.firstHandler = [this](CUIEventBase& event) { return proxy.HandleEvent(event); };
    }

    win::WindowHandle Input(int id) const { return host.Find<CInputControlBase>(id, kMethodView).GetInputWindows()[0]; }
    win::WindowHandle Next() const { return host.Find<CFdtButtonControl>(4, kMethodView).GetWindow(); }

    com::Ptr<FakeMethods> dtm = com::Make<FakeMethods>();
    CMethodProxy proxy;
    TestHost host;
};

TEST_F(MethodProxy, SendsTheValidEntriesOfAStepAndLocksItUntilTheNext)
{
    ASSERT_TRUE(proxy.StartMethod(L"Calibrate", CMethodProxy::Dialogue::Steps, 77));
    proxy.OnNotification(kStep, kStepText);
    EXPECT_EQ(host.GetActiveViewId(), kMethodView);
    EXPECT_EQ(GetWindowContextHelpId(host.View(kMethodView)), 77u);

    // 7 is within the maximum of 9 and 10 is not, so the second entry must not replace the first
    // in the answer.
    for (const wchar_t* entry : {L"7", L"10"}) {
        rig::TypeOver(Input(1), entry);
        rig::PressKey(Input(1), VK_RETURN);
    }
    rig::PressKey(Input(2), VK_DOWN);
    Input(3).Send(BM_CLICK);
    Next().Send(BM_CLICK);

    const xml::Document answer = xml::Document::Parse(dtm->input);
    Log values;
    for (const xml::Node& value : answer.SelectAll(L"//Value")) {
        values.push_back(value.Attribute(L"value"));
    }
    EXPECT_EQ(values, (Log{L"7", L"m1", L"4"}));
    EXPECT_EQ(answer.ValueAt(L"//@clicked"), L"next");
    // The proxy has consumed all the events of the step, so none has reached the model.
    EXPECT_EQ(host.model.Take(), Log{});
    // The button stays disabled until the next step arrives, so one step can't be answered twice.
    EXPECT_FALSE(Next().IsEnabled());
    proxy.OnNotification(kStep, kStepText);
    EXPECT_TRUE(Next().IsEnabled());
}

TEST_F(MethodProxy, TheEndRestoresTheFrameAndTheUsersOwnLevelAndReportsOneOutcome)
{
    // Each dialogue has its own kinds of step and end. The end of the other one is sent as well
    // and must not stop the method. The second round also proves that the proxy can start again
    // after an end.
    for (const auto& [dialogue, step, end, otherEnd] :
         {std::tuple(CMethodProxy::Dialogue::Steps, kStep, kEnd, kViewEnd),
          {CMethodProxy::Dialogue::ViewSteps, kViewStep, kViewEnd, kEnd}}) {
        proxy.StartMethod(L"Calibrate", dialogue);
        proxy.OnNotification(step, kStepText);
        Next().Send(BM_CLICK);
        proxy.OnNotification(NotificationKind::ValueRefreshed, L"");
        proxy.OnNotification(kValuesChanged, L"");
        proxy.OnNotification(otherEnd, L"");
        EXPECT_TRUE(proxy.IsRunning() && host.toolbarHidden && !host.navigation.tree.IsEnabled());

        proxy.OnNotification(end, L"");
        EXPECT_FALSE(proxy.IsRunning() || host.toolbarHidden || !host.navigation.tree.IsEnabled());
        EXPECT_EQ(host.GetUserLevel(), L"maintenance");
        EXPECT_EQ(host.GetActiveViewId(), 1);
        // The two notifications about values during the run and the foreign end add nothing to the
        // log. One line appears for the whole method.
        EXPECT_EQ(host.model.Take(), Log{L"notification 130"});
    }
}

TEST_F(MethodProxy, LeavesAloneWhatIsNotTheMethods)
{
    CActionEvent own(1);
    CActionEvent frames(FrameAction::kDiscardAndClose);
    EXPECT_FALSE(proxy.HandleEvent(own));
    EXPECT_FALSE(proxy.OnNotification(NotificationKind::ValueRefreshed, L""));
    // A step that arrives with no method running is taken, so nobody else handles it, but no view
    // is opened for it.
    EXPECT_TRUE(proxy.OnNotification(kStep, kStepText));
    EXPECT_EQ(host.GetView(kMethodView), nullptr);

    proxy.StartMethod(L"Calibrate");
    proxy.OnNotification(kStep, kStepText);
    EXPECT_FALSE(proxy.HandleEvent(frames));
    EXPECT_FALSE(proxy.OnNotification(NotificationKind::Method, L""));
    // A step that can't be parsed throws but doesn't end the method. Cancelling it still succeeds
    // afterwards.
    EXPECT_THROW(proxy.OnNotification(kStep, L"<not XML"), com::Error);
    EXPECT_TRUE(proxy.CancelMethod());
    EXPECT_FALSE(proxy.IsRunning());
}

TEST_F(MethodProxy, ADtmThatRefusesOrHasNoMethodsLeavesTheFrameUsable)
{
    dtm->willing = false;
    EXPECT_FALSE(proxy.StartMethod(L"Calibrate"));
    EXPECT_FALSE(proxy.IsRunning() || host.toolbarHidden);

    proxy.Initialize(host, com::Make<FakeParameterAccess>()->Unknown(), host.model);
    // A DTM without the interface for methods gets through Initialize, and the error appears only
    // with the first call that needs it. The toolbar has to be visible afterwards.
    EXPECT_THROW(proxy.StartMethod(L"Calibrate"), com::Error);
    EXPECT_THROW(proxy.CancelMethod(), com::Error);
    EXPECT_FALSE(host.toolbarHidden);
}

} // namespace
