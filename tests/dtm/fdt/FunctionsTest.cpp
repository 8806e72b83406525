/*
 * Drives a CFunctionManagerImpl through a fake host and checks which functions it lists, enables,
 * runs and prints. The fixture registers 2, a standard function with a control, and 12, an
 * application function that needs communication; tests add others as they need them. GetXML
 * settles what the frame has been shown, GetFunctionCall builds a call document, and
 * ExecuteFunction takes that document and comes back through the fixture's callback. The requests
 * and signals that reach the host are compared through `calls`.
 */
#include "dtm/fdt/functions/FunctionManagerImpl.h"
#include "dtm/foundation/text/LanguageSupport.h"
#include "tests/dtm/support/Outline.h"
#include "tests/dtm/support/Failures.h"
#include "tests/dtm/support/FakeHost.h"

#include <gmock/gmock.h>

namespace {

using Calls = CallLog::Calls;
using enum FunctionAvailability;

std::wstring Phase(const std::wstring& name = L"notSupported")
{
    return L"<FDT xmlns='x-schema:FDTOperationPhaseSchema.xml' operationPhase='" + name + L"'/>";
}

class FunctionsTest : public testing::Test, protected FakeHost {
protected:
    FunctionsTest()
    {
        GetLanguageSupport().SetText(L"dtmFunctions", L"Menu");
        GetLanguageSupport().SetText(L"fdtOfflineParameterize", L"Offline");
        // Differs from the function's name to show where the label comes from: the list has
        // fdt:name=Identify but label=Who. A function without a text is labelled with its name.
        GetLanguageSupport().SetText(L"Identify", L"Who");
        manager.Initialize(status, notification, ui, this);
        manager.AddStandardFunction(2, StandardFunction::OfflineParameterize, L"No.Such.Control", Always, false);
        manager.AddApplicationFunction(12, L"Identify", OnlyWithCommunication, true);
    }

    // The language support is shared, so texts left in it would reach later tests.
    ~FunctionsTest() override { GetLanguageSupport().Clear(); }

    // Runs whatever the test has put in `execute`. An empty std::function throws when called, so
    // set it before running a function that should get this far.
    bool Callback_ExecuteFunction(long, std::wstring_view, bool& handled) override { return execute(handled); }

    std::wstring Call(long id) { return manager.GetFunctionCall(id, false); }

    /// The ids of the functions that the frame is shown as enabled.
    std::wstring Enabled(const std::wstring& phase = Phase())
    {
        std::wstring ids;
        for (const xml::Node& function : xml::Document::Parse(manager.GetXML(phase)).SelectAll(L"//Functions/*")) {
            if (function.ValueAt(L"Status/@enabled") == L"1") {
                ids += (ids.empty() ? L"" : L" ") + function.Attribute(L"functionId");
            }
        }
        return ids;
    }

    CFunctionManagerImpl manager;
    std::function<bool(bool&)> execute;
};

TEST_F(FunctionsTest, ListsEachKindOfFunctionOnce)
{
    manager.AddActiveXApplicationFunction(20, L"No text", L"Other.Control", OnlyWithoutCommunication, false);
    // The standard function already holds id 2, so the twin is refused and does not appear in the
    // list below.
    EXPECT_EQ(CodeOf([&] { manager.AddApplicationFunction(2, L"Twin", Always, false); }), 523);
    manager.SetDefaultFunction(2);

    EXPECT_EQ(Outline(manager.GetXML(Phase())),
              "FDT defaultFunctionId=2 (Functions label=Menu fdt:name= help= ("
              "StandardFunction fdt:name=Offline help= printableStandardFunction=0 functionId=2 ("
              "Status toggle=0 checked=0 hidden=0 enabled=1 separator=0, "
              "appId:ApplicationId applicationId=fdtOfflineParameterize), "
              "Function fdt:name=Identify help= printable=1 label=Who hasGUI=0 functionId=12 ("
              "Status toggle=0 checked=0 hidden=0 enabled=0 separator=0), "
              "Function fdt:name=No text help= printable=0 label=No text hasGUI=1 resizable=1 functionId=20 ("
              "Status toggle=0 checked=0 hidden=0 enabled=1 separator=0)))");
}

TEST_F(FunctionsTest, EnablesByCommunicationOpenControlsAndPhase)
{
    manager.AddApplicationFunction(30, L"Tune", Always, false).SetOperationPhases({OperationPhase::Commissioning});
    // Function 30 is limited to commissioning, yet notSupported leaves it enabled; engineering, a
    // phase it does not name, drops it.
    EXPECT_EQ(Enabled(), L"2 30");
    EXPECT_EQ(Enabled(Phase(L"commissioning")), L"2 30");
    EXPECT_EQ(Enabled(Phase(L"engineering")), L"2");

    // GoingOffline still counts as communication, so 12 appears. Function 2 drops out although it
    // is registered as Always, because its control is now open.
    status.state = DTMState::GoingOffline;
    ui.openControls.insert(L"No.Such.Control");
    EXPECT_EQ(Enabled(), L"12 30");
    EXPECT_EQ(CodeOf([&] { manager.GetXML(L"<FDT/>"); }), 526);
    EXPECT_EQ(CodeOf([] { CFunctionManagerImpl().GetXML(Phase()); }), 528);
}

TEST_F(FunctionsTest, RunsOnlyWhatTheFrameWasShownAsEnabledAndAlwaysReportsTheEnd)
{
    status.state = DTMState::Online;
    // Being online is not enough: GetXML has not run yet, so the frame has not been shown 12 as
    // enabled. The refusal comes before the callback, as `execute` is still empty.
    EXPECT_EQ(FailureOf([&] { manager.ExecuteFunction(L"a", Call(12)); }).GetDetails(), L"12");
    manager.GetXML(Phase());
    EXPECT_EQ(FailureOf([&] { manager.ExecuteFunction(L"b", Call(2)); }).GetDetails(), L"2 (is user interface!)");

    // Setting `handled` leaves the report of the end to the callback, so the manager sends none
    // for c.
    execute = [](bool& handled) { return handled = true; };
    manager.ExecuteFunction(L"c", Call(12));
    execute = [](bool&) { return true; };
    manager.ExecuteFunction(L"d", Call(12));
    execute = [](bool&) -> bool { throw std::runtime_error("broken"); };
    const CBaseException broken = FailureOf([&] { manager.ExecuteFunction(L"e", Call(12)); });
    EXPECT_EQ(static_cast<int>(broken.GetErrorCode()), 550);
    EXPECT_THAT(broken.GetCallStack(), testing::StartsWith(L"CFunctionManagerImpl::ExecuteFunction ("));

    // Neither the refused a and b nor the handled c are signalled. For d the manager reports
    // success, and for e it reports failure as well as throwing.
    EXPECT_EQ(calls.Take(), (Calls{L"SignalFunctionFinished(d, 1)", L"SignalFunctionFinished(e, 0)"}));
}

TEST_F(FunctionsTest, FindsTheControlOfAFunction)
{
    // This ProgID is registered with Windows, so its class id can be looked up. No.Such.Control is
    // not, which gives 535 below.
    manager.AddStandardFunction(3, StandardFunction::Observe, L"Msxml2.DOMDocument.3.0", Always, false);
    EXPECT_EQ(manager.FindActiveXProgId(Call(2)), L"No.Such.Control");
    EXPECT_EQ(manager.FindActiveXClassId(Call(3)), L"F5078F32-C551-11D3-89B9-0000F81FE221");
    EXPECT_EQ(CodeOf([&] { manager.FindActiveXClassId(Call(2)); }), 535);
    EXPECT_EQ(CodeOf([&] { manager.FindActiveXProgId(Call(12)); }), 530);
    EXPECT_EQ(CodeOf([&] { manager.FindActiveXProgId(L"<FDT xmlns='x-schema:DTMFunctionCallSchema.xml'/>"); }), 530);
    EXPECT_EQ(CodeOf([&] { manager.FindActiveXProgId(Phase()); }), 526);

    CFunctionActiveX(3, L"Control", ui).Execute(L"id", &notification);
    EXPECT_EQ(calls.Take(), (Calls{L"RequestOpenControl(3)", L"SignalFunctionFinished(id, 1)"}));
}

TEST_F(FunctionsTest, BuildsPrintCallsForPrintableFunctions)
{
    // Function 2 was registered as not printable, 12 as printable.
    EXPECT_EQ(CodeOf([&] { manager.GetPrintFunctionCall(2, true); }), 530);
    EXPECT_EQ(Outline(manager.GetPrintFunctionCall(12, true, OperationPhase::Service, StandardFunction::Identify)),
              "FDT (FDTFunctionCall func:functionId=12 ops:operationPhase=service ("
              "appId:ApplicationId applicationId=fdtIdentify))");
}

} // namespace
