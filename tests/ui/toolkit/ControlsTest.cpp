/*
 * Drives the toolkit's input, button, caption and image controls through real windows and checks
 * what they show and report. A test lays out a control with Show, feeds it data with Update, and
 * then types, clicks or moves the focus as a user would. What the control reports reaches the
 * host's model as lines of text, which Take hands over and clears, so each comparison covers just
 * the steps since the one before. State, tip and summary are read from the control and its view.
 */
#include "platform/window/CallScope.h"
#include "platform/window/ole/ControlKeys.h"
#include "platform/xml/Document.h"
#include "rig/screenshot/Screenshot.h"
#include "rig/user/Input.h"
#include "tests/ui/toolkit/host/Sampler.h"
#include "ui/toolkit/controls/FdtButtonControl.h"
#include "ui/toolkit/controls/FdtCaptionControl.h"
#include "ui/toolkit/controls/FdtImageControl.h"
#include "ui/toolkit/controls/FdtTextControl.h"

#include <gtest/gtest.h>

namespace {

using Log = std::vector<std::wstring>;

/// Each test works on one control, with id 7 and tag "p", in view 1.
class Controls : public testing::Test {
protected:
    // Lays out a new view with the one control, so nothing of an earlier Show in the same test
    // carries over. The content holds child elements such as choices or a validator.
    void Show(const std::wstring& element, const std::wstring& attributes = {}, const std::wstring& content = {})
    {
        host.Show(L"<" + element + L" controlId='7' tag='p' " + attributes + L">" + content + L"</" + element + L">");
    }

    // The data finds its control by the tag p, not by the id, so it has to match the tag that Show
    // gives.
    void Update(const std::wstring& attributes, const std::wstring& content = {})
    {
        host.View().UpdateControls(L"<ControlData tag='p' " + attributes + L">" + content + L"</ControlData>");
    }

    CInputControlBase& Control() const { return host.Find<CInputControlBase>(7); }
    win::WindowHandle Input(size_t index = 0) const { return Control().GetInputWindows().at(index); }
    bool IsReadOnly() const { return win::Edit(Input().Hwnd()).IsReadOnly(); }
    std::wstring IconTip() const { return host.View().tips[Control().GetIconWindow()]; }
    void Press(size_t index) const { Input(index).Send(BM_CLICK); }
    // Moves the focus to the navigation tree, outside the view. Controls that report on losing the
    // focus do so here.
    void Leave() const { host.navigation.tree.Focus(); }

    void Enter(std::wstring_view text) const
    {
        rig::TypeOver(Input(), text);
        rig::PressKey(Input(), VK_RETURN);
    }

    // Gives one character for each input window in their order, x for a checked one: x-- means
    // that the first of three is checked.
    std::string Ticks() const
    {
        std::string ticks;
        for (const win::WindowHandle button : Control().GetInputWindows()) {
            ticks += win::Button(button.Hwnd()).IsChecked() ? 'x' : '-';
        }
        return ticks;
    }

    TestHost host;
};

constexpr wchar_t kPercent[] = L"<Validator type='numericRange' min='0' max='100'/>";
constexpr wchar_t kChoices[] =
    L"<Choice tag='a' caption='A'/><Choice tag='b' caption='B'/><Choice tag='c' caption='C'/>";
// The third entry covers two bits, 8 and 4, and counts as ticked only when both are set.
constexpr wchar_t kBits[] = L"<BitEnumerator value='1' label='One' tooltip='First'/><BitEnumerator value='2'/>"
                            L"<BitEnumerator value='12' label='Two bits'/>";

// It returns nothing because ASSERT_TRUE can only be used in a void function. A failed assertion
// leaves just this helper, not the test that called it.
void PutOnClipboard(HWND owner, const std::wstring& text)
{
    const size_t bytes = (text.size() + 1) * sizeof(wchar_t);
    // The clipboard takes only movable memory. Once SetClipboardData has succeeded the block
    // belongs to the system, so it is not freed here.
    const HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
    memcpy(GlobalLock(memory), text.c_str(), bytes);
    GlobalUnlock(memory);
    ASSERT_TRUE(OpenClipboard(owner));
    EmptyClipboard();
    SetClipboardData(CF_UNICODETEXT, memory);
    CloseClipboard();
}

TEST_F(Controls, TextIsReportedOnceOnEnterOrOnLeavingAndNeverForAnUpdate)
{
    Show(L"FdtTextControl");
    // Enter is the field's while there is typing to take in, and otherwise a dialog's default button's.
    const auto asksForEnter = [this] { return win::UsesKey({Input(), WM_KEYDOWN, VK_RETURN}); };
    EXPECT_FALSE(asksForEnter());
    Enter(L"42");
    EXPECT_FALSE(asksForEnter());
    Leave();
    // Enter has already reported the text, so leaving the field afterwards adds no second line.
    // The line reads view/control tag=value.
    EXPECT_EQ(host.model.Take(), Log{L"1/7 p=42"});

    rig::TypeOver(Input(), L"43");
    EXPECT_TRUE(asksForEnter());
    Leave();
    EXPECT_EQ(host.model.Take(), Log{L"1/7 p=43"});

    rig::TypeOver(Input(), L"44");
    // Data that arrives while 44 is still unreported replaces it. Leaving then finds nothing
    // typed, and the 44 is lost without a report.
    Update(L"value='5' unit='Nm' label='Torque' tooltip='Closing'");
    Leave();
    EXPECT_EQ(host.model.Take(), Log{});
    EXPECT_EQ(Input().Text(), L"5");
    EXPECT_EQ(Control().GetUnitWindow().Text(), L"Nm");
    EXPECT_EQ(Control().GetLabelWindow().Text(), L"Torque");
    EXPECT_EQ(host.View().tips[Control().GetLabelWindow()], L"Closing");
}

TEST_F(Controls, InvalidTextIsMarkedWhileTypedAndReportedAsInvalid)
{
    Show(L"FdtTextControl", L"", kPercent);
    rig::TypeOver(Input(), L"150");
    // The state changes with the typing, before Enter, and the view's summary names the control by
    // its tag.
    EXPECT_EQ(host.View().summary.state, ControlState::Invalid);
    EXPECT_EQ(host.View().summary.text, L"p");
    EXPECT_EQ(IconTip(), L"from 0 to 100");

    // An invalid text is not held back: 150 goes out marked as invalid, and the valid 15 after it
    // brings the state back to normal.
    rig::PressKey(Input(), VK_RETURN);
    Enter(L"15");
    EXPECT_EQ(host.model.Take(), (Log{L"1/7 p=150 invalid", L"1/7 p=15"}));
    EXPECT_EQ(host.View().summary.state, ControlState::Normal);
}

TEST_F(Controls, TheWorstFlagDecidesStateAndTip)
{
    // From weakest to strongest the states are refreshing, instance dataset, modified, invalid and
    // not available. Modified and available count here as digits, so the words true and false in
    // the first case change nothing. A semanticError makes the value invalid even when empty, but
    // the validator's own tip for x wins over its text.
    const struct {
        const wchar_t* layout;
        const wchar_t* data;
        ControlState state;
        const wchar_t* tip;
    } cases[] = {
        {L"", L"value='1' modified='true' available='false'", ControlState::Normal, L""},
        {L"", L"value='1' refreshing='1'", ControlState::Refreshing, L"text 29"},
        {L"showInstanceDatasetIcon='1'", L"value='1' refreshing='1'", ControlState::InstanceDataset, L"text 36"},
        {L"showInstanceDatasetIcon='1'", L"value='1' modified='1'", ControlState::Modified, L"text 30"},
        {L"", L"value='1' modified='1' semanticError='Clash'", ControlState::Invalid, L"Clash"},
        {L"", L"value='1' semanticError=''", ControlState::Invalid, L""},
        {L"", L"value='x' semanticError='Clash'", ControlState::Invalid, L"text 22"},
        {L"", L"value='x' available='0'", ControlState::NotAvailable, L"text 28"},
    };
    for (const auto& [layout, data, state, tip] : cases) {
        SCOPED_TRACE(testing::Message() << data);
        Show(L"FdtTextControl", layout);
        // The validator comes with the data here, which shows that it need not be part of the
        // layout.
        Update(data, kPercent);
        EXPECT_EQ(Control().GetState(), state);
        EXPECT_EQ(IconTip(), tip);
    }
}

TEST_F(Controls, EditingNeedsTheConsentOfLayoutDataAndUserLevel)
{
    Show(L"FdtTextControl");
    Update(L"enabled='false'");
    EXPECT_TRUE(IsReadOnly());
    // Data that doesn't mention enabled makes the field editable again, so a refusal lasts only
    // until the next data.
    Update(L"");
    EXPECT_FALSE(IsReadOnly());
    host.SetUserLevel(L"observer");
    host.RefreshAllViews();
    EXPECT_TRUE(IsReadOnly());

    host.SetUserLevel(L"maintenance");
    // The spelling of the flag matters: true in the layout with 1 in the data leaves the field
    // read-only, although it is editable when both leave the attribute out.
    Show(L"FdtTextControl", L"enabled='true'");
    Update(L"enabled='1'");
    EXPECT_TRUE(IsReadOnly());
}

TEST_F(Controls, TextTakesLengthPasswordVisibilityAndEditCommands)
{
    Show(L"FdtTextControl", L"isPassword='1' stringLength='40' autoSize='1' helpContextID='12'");
    EXPECT_EQ(Input().Send(EM_GETPASSWORDCHAR), L'*');
    EXPECT_GT(Input().Bounds().width, 300);
    EXPECT_EQ(GetWindowContextHelpId(Input()), 12u);

    Show(L"FdtTextControl");
    // The length holds for data as well as for typing: eight characters are cut to five, and the
    // sixth and seventh typed ones are not taken.
    Update(L"value='12345678' stringLength='5'");
    EXPECT_EQ(Input().Text(), L"12345");
    rig::TypeOver(Input(), L"abcdefg");
    EXPECT_EQ(Input().Text(), L"abcde");
    Input().Send(WM_COMMAND, static_cast<WPARAM>(EditCommand::ClearAll));
    EXPECT_EQ(Input().Text(), L"");

    Update(L"visible='false'");
    EXPECT_FALSE(Input().IsShown() || Control().GetLabelWindow().IsShown() || Control().GetUnitWindow().IsShown());
    EXPECT_THROW(Update(L"helpContextID='abc'"), std::runtime_error);
}

TEST_F(Controls, PackedAsciiTakesOnlyItsCharactersTypedOrPasted)
{
    Show(L"FdtPackedAsciiControl");
    // Lower case becomes upper case, and what is outside the set is dropped character by
    // character. The underscore is still taken, while the backtick, its direct successor in ASCII,
    // is not.
    rig::TypeOver(Input(), L"Z`a{~\u00e4_");
    EXPECT_EQ(Input().Text(), L"ZA_");
    // Pasting is all or nothing: one wrong character refuses the whole of ok~, while -b1 is taken
    // and put into upper case.
    PutOnClipboard(host.frame, L"ok~");
    Input().Send(WM_PASTE);
    PutOnClipboard(host.frame, L"-b1");
    Input().Send(WM_PASTE);
    EXPECT_EQ(Input().Text(), L"ZA_-B1");
}

TEST_F(Controls, AttachedItemsAreDrivenButStayTheDialogs)
{
    TestView& view = host.Show(L"");
    const win::WindowHandle label = win::CreateControl(view, {1, win::kind::kLabel, {}});
    const win::WindowHandle edit = win::CreateControl(view, {2, win::kind::kReadOnlyEdit, {0, 0, 100, 20}});
    {
        CFdtTextControl control({7, &view, &host});
        control.Attach(label, nullptr, edit, nullptr);
        control.Update(xml::Document::Parse(L"<ControlData label='Speed' value='9'/>").Root());
        control.Destroy();
    }
    EXPECT_EQ(label.Text(), L"Speed");
    EXPECT_EQ(edit.Text(), L"9");
    // The edit was read-only before it was attached and stays so, although data without enabled
    // makes a control's own field editable.
    EXPECT_TRUE(win::Edit(edit.Hwnd()).IsReadOnly());
}

TEST_F(Controls, AHandlerMayCloseTheViewOfTheControlThatReports)
{
    Show(L"FdtTextControl");
    // All of this runs while the control is still inside its own report. The view is handed to
    // Retire first, then its window is destroyed, and only then is it taken off the host. The
    // rejection gives the control an answer to deal with after its window has gone.
    host.firstHandler = [this](CUIEventBase& event) {
        event.Reject(L"Too late");
        win::CallScope::Retire(host.GetViewMap().at(1));
        host.View().Destroy();
        host.RemoveView(1);
        return true;
    };
    // The handle has to be fetched beforehand, as the view through which Input finds the control
    // no longer exists after Enter.
    const win::WindowHandle edit = Input();
    Enter(L"1");
    EXPECT_FALSE(edit.Exists());
}

TEST_F(Controls, ComboBoxFollowsItsDataAndShowsARefusalUntilTheNextData)
{
    Show(L"FdtComboBoxControl", L"", kChoices);
    const win::ComboBox list = Input().Hwnd();
    Update(L"value='b'");
    EXPECT_EQ(list.Selection(), 1);

    host.model.refusal = L"Not now";
    rig::PressKey(list, VK_DOWN);
    EXPECT_EQ(host.model.Take(), Log{L"1/7 p=c at 2"});
    // The refused choice stays selected and is shown as invalid with the model's reason as the
    // tip.
    EXPECT_EQ(Control().GetState(), ControlState::Invalid);
    EXPECT_EQ(IconTip(), L"Not now");

    // A collection in the data replaces the layout's choices, and the update also clears the
    // refusal.
    Update(L"value='x' enabled='0'", L"<ChoiceCollection><Choice tag='x' caption='\u0416'/></ChoiceCollection>");
    EXPECT_EQ(Control().GetState(), ControlState::Normal);
    EXPECT_EQ(list.Count(), 1);
    EXPECT_EQ(list.Text(), L"\u0416");
    EXPECT_FALSE(list.IsEnabled());
    Update(L"value='b'");
    // The list still holds only x from the data before, so b, a choice of the layout, is not found
    // and nothing is selected.
    EXPECT_EQ(list.Selection(), std::nullopt);
    EXPECT_EQ(host.model.Take(), Log{});
}

TEST_F(Controls, OptionsReportOnlyAChange)
{
    Show(L"FdtOptionControl", L"", kChoices);
    EXPECT_EQ(Ticks(), "x--");
    // The first option is already ticked, so pressing it changes nothing and adds no line to the
    // log.
    Press(0);
    Press(2);
    EXPECT_EQ(host.model.Take(), Log{L"1/7 p=c"});
    EXPECT_EQ(Ticks(), "--x");
    Update(L"value='none'");
    // A value that matches no choice clears the ticks, whereas data without a value goes back to
    // the first option.
    EXPECT_EQ(Ticks(), "---");
    Update(L"");
    EXPECT_EQ(Ticks(), "x--");
}

TEST_F(Controls, OptionsBreakIntoLinesOrColumns)
{
    // Only the third option's place is compared. A line is 26 high and a column 110 wide, which is
    // the width of 100 and a gap of 10. Without horizontal, two items each line fill the first
    // column and the third starts the next, at 186 + 110 = 296. With horizontal, 0 sets no limit.
    const struct {
        const wchar_t* attributes;
        win::Box third;
    } cases[] = {
        {L"", {186, 52, 100, 16}},
        {L"itemsEachLine='2'", {296, 0, 100, 16}},
        {L"horizontal='1'", {406, 0, 100, 16}},
        {L"horizontal='1' itemsEachLine='0'", {406, 0, 100, 16}},
        {L"horizontal='1' itemsEachLine='1'", {186, 26, 100, 16}},
    };
    for (const auto& [attributes, third] : cases) {
        Show(L"FdtOptionControl", attributes, kChoices);
        EXPECT_EQ(Input(2).Bounds(), third) << attributes;
    }
}

TEST_F(Controls, DisabledButtonsKeepAReadableCaptionAndGiveUpTheFocus)
{
    Show(L"FdtOptionControl", L"", std::wstring(kChoices) + L"<Location x='20' y='30'/>");
    Input().Focus();
    Update(L"enabled='0'");
    // While the button is disabled its caption is a separate label and its own text is empty. The
    // button starts at 20 + 186 = 206, and the label 16 further right at 222 with the remaining
    // width of 84.
    const win::WindowHandle caption = FindWindowExW(host.View(), nullptr, WC_STATICW, L"A");
    EXPECT_TRUE(caption.IsShown());
    EXPECT_EQ(caption.Bounds(), (win::Box{222, 30, 84, 16}));
    EXPECT_EQ(Input().Text(), L"");
    EXPECT_FALSE(Input().HasFocus());
    // The focus has to go to another window rather than nowhere, or keys would no longer reach the
    // view.
    EXPECT_NE(GetFocus(), nullptr);

    Update(L"");
    EXPECT_FALSE(caption.IsShown());
    EXPECT_EQ(Input().Text(), L"A");
}

TEST_F(Controls, BitsChangeOnlyTheirOwnShareOfTheValue)
{
    Show(L"FdtBitEnumeratedControl", L"", kBits);
    EXPECT_EQ(host.View().tips[Input()], L"First");
    // 69 is 64 + 4 + 1. Of the two bits in 12 only the 4 is set, so the third box stays empty, and
    // the 64 belongs to no box.
    Update(L"value='69'", L"<Validator type='numericRange' max='75'/>");
    EXPECT_EQ(Ticks(), "x--");
    Press(1);
    Press(2);
    EXPECT_EQ(IconTip(), L"from -9223372036854775808 to 75");
    Press(2);
    // Setting 2 gives 71, setting 12 gives 79, which is above 75, and clearing 12 gives 67. The 4
    // that was set at first goes with it, while the 64 is kept throughout.
    EXPECT_EQ(host.model.Take(), (Log{L"1/7 p=71", L"1/7 p=79 invalid", L"1/7 p=67"}));

    Update(L"value='abc' inconsistentFlag='Clash'");
    // A text that is no number leaves the ticks of 67 standing. The tip comes from
    // inconsistentFlag, and a semanticError doesn't affect this control.
    EXPECT_EQ(Ticks(), "xx-");
    EXPECT_EQ(IconTip(), L"Clash");
    Update(L"value='3' semanticError='Ignored'");
    EXPECT_EQ(Control().GetState(), ControlState::Normal);
    Update(L"value='3' available='0'");
    EXPECT_EQ(Ticks(), "---");
}

TEST_F(Controls, AddressIsReportedOnEnterAndWhenTheFocusLeavesAChangedOne)
{
    Show(L"FdtIPAddressControl", L"value='192.168.0.1'");
    const win::WindowHandle field = GetWindow(Input(), GW_CHILD);
    const win::WindowHandle neighbour = GetWindow(field, GW_HWNDNEXT);
    field.Focus();
    PutOnClipboard(host.frame, L"9");
    win::Edit(field.Hwnd()).SelectAll();
    field.Send(WM_PASTE);
    Leave();
    // The paste has left the address as it was, so losing the focus reports nothing. Enter reports
    // even an unchanged address.
    EXPECT_EQ(host.model.Take(), Log{});
    rig::PressKey(field, VK_RETURN);
    EXPECT_EQ(host.model.Take(), Log{L"1/7 p=192.168.0.1"});

    for (const wchar_t* faulty : {L"value='10.0.0.256'", L"value='10.0.0'"}) {
        Update(faulty);
        field.Focus();
        neighbour.Focus();
        EXPECT_EQ(host.model.Take(), Log{});
        Leave();
        EXPECT_EQ(host.model.Take(), Log{L"1/7 p=0.0.0.0"});
    }
}

TEST_F(Controls, ButtonActsOnClickAndEnterAndIsTheDefaultWhileFocused)
{
    Show(L"FdtButtonControl", L"actionId='5' enabled='false'");
    const win::WindowHandle button = host.Find<CFdtButtonControl>(7).GetWindow();
    EXPECT_FALSE(button.IsEnabled());
    Update(L"label='Go'");
    EXPECT_EQ(button.Text(), L"Go");

    button.Send(BM_CLICK);
    rig::PressKey(button, VK_RETURN);
    rig::PressKey(button, 'A');
    // The click and Enter give one action each, and the letter gives none. They get through
    // because the update without enabled has lifted the layout's false.
    EXPECT_EQ(host.model.Take(), (Log{L"action 5 'p'", L"action 5 'p'"}));
    EXPECT_EQ(button.Send(WM_GETDLGCODE), DLGC_BUTTON);
    // Enter is the button's all the same where a frame's loop asks the control first.
    EXPECT_TRUE(win::UsesKey({button, WM_KEYDOWN, VK_RETURN}));
    Leave();
    EXPECT_EQ(button.Send(WM_GETDLGCODE), DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON);
}

TEST_F(Controls, CaptionAndTextStretchWithTheLayoutButNeverShrink)
{
    host.Show(L"<FdtCaptionControl controlId='1' label='Limits'/><FdtStaticTextControl controlId='2' label='" +
              std::wstring(200, L'n') + L"'/>");
    auto& caption = host.Find<CFdtCaptionControl>(1);
    auto& paragraph = host.Find<CFdtControlBase>(2);
    const LONG narrowHeight = paragraph.GetSize().cy;
    // The second, smaller width shows that the first one is kept: both controls stay at 600. The
    // wider paragraph needs fewer lines and so is lower than before.
    for (const int width : {600, 500}) {
        caption.SetLayoutWidth(width);
        paragraph.SetLayoutWidth(width);
        const win::Box line = win::WindowHandle(GetWindow(caption.GetWindow(), GW_CHILD)).Bounds();
        EXPECT_EQ(caption.GetSize().cx, 600);
        EXPECT_EQ(line.Right(), 600);
        EXPECT_GT(line.x, 20);
        EXPECT_EQ(paragraph.GetSize().cx, 600);
        EXPECT_LT(paragraph.GetSize().cy, narrowHeight);
        EXPECT_GT(paragraph.GetSize().cy, 40);
    }
}

TEST_F(Controls, ImageLosesItsGroundAndActsOnlyWithAnActionId)
{
    const ValvePicture picture;
    const std::wstring source = L"imagePath='" + picture.Path() + L"' ";
    Show(L"FdtImageControl", source + L"width='10'");
    win::WindowHandle image = host.Find<CFdtImageControl>(7).GetWindow();
    rig::Click(image, {1, 1});
    // A picture that can't be found leaves the old one in place, and a width without a height is
    // not applied, so the image keeps its own width of 96.
    Update(L"imagePath='missing.bmp'");
    const rig::Screenshot shown(image);
    EXPECT_EQ(shown.Width(), 96);
    EXPECT_EQ(shown.At({0, 0}), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(shown.At({48, 8}), ValvePicture::kInk);

    Show(L"FdtImageControl", source + L"width='48' height='28' actionId='3'");
    image = host.Find<CFdtImageControl>(7).GetWindow();
    rig::Click(image, {1, 1});
    EXPECT_EQ(image.Bounds(), (win::Box{0, 0, 48, 28}));
    // This one line also covers the click on the first image, which had no action id and so
    // reported nothing.
    EXPECT_EQ(host.model.Take(), Log{L"action 3 ''"});

    Show(L"FdtImageControl", L"resourceId='4711'");
    EXPECT_EQ(GetWindow(host.View(), GW_CHILD), nullptr);
}

} // namespace
