/*
 * Calls a simulated frame through its FDT interfaces and checks its locks, its user dialogs and
 * the failures that a test scripts. Ask turns a refusal into false and a failed call into
 * com::Error.
 */
#include "rig/common/Actions.h"
#include "rig/common/Ask.h"
#include "rig/frame/Frame.h"

#include "platform/xml/Document.h"

#include <gmock/gmock.h>

using namespace rig;

namespace {

constexpr std::wstring_view kQuestion =
    L"<FDT xmlns='x-schema:FDTUserMessageSchema.xml' xmlns:fdt='x-schema:FDTDataTypesSchema.xml'>"
    L"<FDTUserMessage messageButtons='buttonsYesNo' messageDefault='buttonNo' title='Valve'>"
    L"<TextLine fdt:string='Retry?'/></FDTUserMessage></FDT>";

TEST(SimulatedFrame, CountsOnlyTheLocksThatItGrants)
{
    const auto frame = com::Make<Frame>();
    // Outcomes for the same call are used up in order, after which locks are granted again. `ST10`
    // is not affected, although it begins with `ST1`.
    frame->Answer("LockDataSet ST1", Outcome::Refuse);
    frame->Answer("LockDataSet ST1", Outcome::Fail);

    EXPECT_TRUE(Ask(frame, &IFdtContainer::LockDataSet, L"ST10"));
    EXPECT_FALSE(Ask(frame, &IFdtContainer::LockDataSet, L"ST1"));
    EXPECT_THROW(Ask(frame, &IFdtContainer::LockDataSet, L"ST1"), com::Error);
    EXPECT_TRUE(Ask(frame, &IFdtContainer::LockDataSet, L"ST1"));

    // Of three calls for `ST1` only the last was granted, while the log counts all three.
    EXPECT_EQ(frame->Node(L"ST1").locks, 1);
    EXPECT_EQ(frame->Calls().Count("LockDataSet ST1"), 3u);
}

TEST(SimulatedFrame, PressesTheQueuedButtonAndThenTheDefault)
{
    const auto frame = com::Make<Frame>();
    const auto ask = [&] {
        const std::wstring answer = Ask(frame, &IFdtDialog::UserDialog, L"ST1", kQuestion);
        return xml::Document::Parse(answer).ValueAt(L"//@resultMessage");
    };
    frame->PressInNextDialog(L"buttonYes");

    EXPECT_EQ(ask(), L"buttonYes");
    // The queued button served one dialog; this one falls back to the `messageDefault` of the
    // question.
    EXPECT_EQ(ask(), L"buttonNo");
    EXPECT_EQ(frame->Dialogs().at(1).text, L"Retry?");
}

TEST(SimulatedFrame, KeepsWhatTheTestsActionsThrowForTheTest)
{
    const auto frame = com::Make<Frame>();
    frame->During("LockDataSet", [] { throw std::runtime_error("action"); });
    frame->SetDialogHandler([](const UserMessage&) -> std::wstring { throw std::runtime_error("handler"); });

    // An exception cannot cross a COM call, so the caller sees only a failure. The text is kept
    // until TakeActionFailures hands it over and empties the list.
    EXPECT_THROW(Ask(frame, &IFdtContainer::LockDataSet, L"ST1"), com::Error);
    EXPECT_THROW(Ask(frame, &IFdtDialog::UserDialog, L"ST1", kQuestion), com::Error);
    EXPECT_THAT(TakeActionFailures(), testing::ElementsAre("action", "handler"));
    EXPECT_THAT(TakeActionFailures(), testing::IsEmpty());
}

TEST(SimulatedFrame, InitializesWithTheFirstDeviceType)
{
    const std::wstring chosen = FirstDeviceType(
        L"<FDT xmlns='x-schema:DTMInformationSchema.xml' xmlns:fdt='x-schema:FDTDataTypesSchema.xml'><DtmDeviceTypes>"
        L"<fdt:DtmDeviceType><fdt:VersionInformation name='RV'/></fdt:DtmDeviceType><fdt:DtmDeviceType/>"
        L"</DtmDeviceTypes></FDT>");
    // The chosen type stands directly below `FDT`, without the list element around it.
    EXPECT_EQ(xml::Document::Parse(chosen).ValueAt(L"/FDT/fdt:DtmDeviceType/fdt:VersionInformation/@name"), L"RV");
}

} // namespace
