#include "platform/window/CallScope.h"
#include "platform/window/DeviceContext.h"
#include "platform/window/Dialog.h"
#include "platform/window/Splitter.h"
#include "platform/window/StatusBar.h"
#include "platform/window/ToolTip.h"
#include "rig/screenshot/Screenshot.h"
#include "rig/user/Input.h"

#include <gmock/gmock.h>

namespace {

using win::Box;
using Side = win::Splitter::Side;

class Containers : public testing::Test {
protected:
    static constexpr COLORREF kBackground = RGB(10, 120, 200);

    Containers() { m_dialog.Create(nullptr, {0, 0, 400, 300}, WS_POPUP | WS_VISIBLE); }

    DWORD Bars() const { return m_dialog.Style() & (WS_HSCROLL | WS_VSCROLL); }

    win::ScrollDialog m_dialog{{.background = kBackground}};
};

TEST_F(Containers, RowsBecomeControlsInTabOrderOnTheDialogsBackground)
{
    static constexpr win::ControlRow kRows[] = {
        {1, win::kind::kLabel, {0, 0, 100, 20}, L"Mode"},
        {2, win::kind::kDropDownList, {100, 0, 100, 20}},
        {3, win::kind::kButton, {0, 40, 250, 30}, L"Apply"},
    };
    m_dialog.AddControls(kRows);

    EXPECT_EQ(GetNextDlgTabItem(m_dialog, m_dialog.Item(2), FALSE), m_dialog.Item(3));
    EXPECT_EQ(m_dialog.ChildExtent().cx, 250);
    EXPECT_EQ(m_dialog.ChildExtent().cy, 70);
    const rig::Screenshot shot(m_dialog);
    EXPECT_EQ(shot.At({95, 2}), kBackground);
    EXPECT_EQ(shot.At({300, 200}), kBackground);
    EXPECT_NE(shot.At({20, 55}), kBackground);

    const auto modes = m_dialog.Item<win::ComboBox>(2);
    modes.Add(L"Remote");
    modes.Select(modes.Add(L"Local"));
    EXPECT_EQ(modes.ItemText(*modes.Selection()), L"Local");
    modes.Select(2);
    EXPECT_EQ(modes.Selection(), std::nullopt);
}

TEST_F(Containers, AProgressBarIsDrawnInTheDialogsShades)
{
    constexpr COLORREF kShade = RGB(106, 112, 120);
    constexpr COLORREF kTrough = RGB(228, 231, 236);
    win::Dialog dialog{{.progress = kShade, .progressTrough = kTrough}};
    dialog.Create(nullptr, {0, 0, 200, 40}, WS_POPUP | WS_VISIBLE);
    const auto bar = dialog.AddControl({1, win::kind::kProgressBar, {10, 10, 160, 14}});
    win::ProgressBar(bar).SetPosition(50);
    rig::PumpMessages();
    const rig::Screenshot shot(bar);
    EXPECT_GT(shot.Count(kShade), 0u);
    EXPECT_GT(shot.Count(kTrough), 0u);
    EXPECT_EQ(shot.Count(GetSysColor(COLOR_HIGHLIGHT)), 0u);
}

TEST_F(Containers, ScrollBarsAppearOnlyWhereContentIsCutOff)
{
    const std::pair<SIZE, DWORD> cases[] = {
        {{400, 300}, 0}, {{100, 900}, WS_VSCROLL}, {{900, 100}, WS_HSCROLL}, {{400, 301}, WS_HSCROLL | WS_VSCROLL},
        {{400, 300}, 0},
    };
    for (const auto& [content, bars] : cases) {
        m_dialog.SetScrollSize(content);
        EXPECT_EQ(Bars(), bars) << content.cx << " by " << content.cy;
    }
}

TEST_F(Containers, ScrollingMovesChildrenAndStopsAtTheEnd)
{
    const win::WindowHandle last = m_dialog.AddControl({1, win::kind::kButton, {0, 880, 50, 20}});
    m_dialog.SetScrollSize({100, 900});

    m_dialog.Send(WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA));
    EXPECT_GT(m_dialog.ScrollOffset().y, 0);
    m_dialog.ScrollTo({50, 5000});
    EXPECT_EQ(last.Bounds(), (Box{0, 280, 50, 20}));
    EXPECT_EQ(m_dialog.AddControl({2, win::kind::kButton, {60, 880, 30, 20}}).Bounds().y, 280);

    m_dialog.Move({0, 0, 400, 950});
    EXPECT_EQ(last.Bounds().y, 880);
    EXPECT_EQ(Bars(), 0u);
}

TEST_F(Containers, AControlThatIsDisabledOrHiddenLeavesTheFocusWhereNoKeySetsAnythingOff)
{
    enum { kTarget = 1, kTrace, kStart, kStop, kClearAll };
    static constexpr win::ControlRow kRows[] = {
        {kTarget, win::kind::kEdit, {0, 0, 100, 20}},
        {kTrace, win::kind::kCheckBox, {0, 30, 100, 20}, L"Trace"},
        {kStart, win::kind::kButton, {0, 60, 80, 30}, L"Start"},
        {kStop, win::kind::kButton, {90, 60, 80, 30}, L"Stop"},
        {kClearAll, win::kind::kButton, {180, 60, 80, 30}, L"Clear All"},
    };
    m_dialog.AddControls(kRows);
    const auto item = [&](int id) { return m_dialog.Item(id); };
    const auto focus = [&] { return GetDlgCtrlID(GetFocus()); };
    // As a view's handler changes its controls: the focus is placed when it ends.
    const auto handle = [](const std::function<void()>& handler) {
        const win::CallScope scope;
        handler();
    };

    // Not to Clear All, which is next and comes up with Start, nor to the check box.
    item(kStart).Enable(false);
    item(kStop).Focus();
    handle([&] {
        item(kStop).Enable(false);
        EXPECT_EQ(GetFocus(), nullptr);
        item(kStart).Enable();
    });
    EXPECT_EQ(focus(), kTarget);
    // Nor back, where a field has it, in which the user may be typing.
    item(kStop).Enable();
    EXPECT_EQ(focus(), kTarget);

    // Stop comes up in Start's place, also after Start has gone.
    item(kStop).Enable(false);
    item(kStart).Focus();
    handle([&] {
        item(kStart).Enable(false, item(kStop));
        item(kStop).Enable();
    });
    EXPECT_EQ(focus(), kStop);

    // A control that the handler only passes through a disabled state keeps it, and the handler's own choice holds.
    handle([&] {
        item(kStop).Enable(false);
        item(kStop).Enable();
    });
    EXPECT_EQ(focus(), kStop);
    handle([&] {
        item(kStop).Enable(false);
        item(kClearAll).Focus();
    });
    EXPECT_EQ(focus(), kClearAll);

    item(kClearAll).Show(false);
    EXPECT_EQ(focus(), kTarget);
    item(kTarget).Enable(false);
    EXPECT_EQ(GetFocus(), m_dialog.Hwnd());
    // Where nothing shows the focus, it goes back as soon as it can.
    item(kTarget).Enable();
    EXPECT_EQ(focus(), kTarget);
}

TEST_F(Containers, TheFocusThatWaitsOnAViewGoesIntoItByTabAndBackToItsControl)
{
    enum { kTrace = 1, kLimit, kRetrieve, kApply, kNext };
    static constexpr win::ControlRow kRows[] = {
        {kTrace, win::kind::kCheckBox, {0, 0, 100, 20}, L"Trace"},
        {kLimit, win::kind::kCheckBox, {0, 30, 100, 20}, L"Limit"},
        {kRetrieve, win::kind::kButton, {0, 60, 80, 30}, L"Retrieve"},
        {kApply, win::kind::kButton, {90, 60, 80, 30}, L"Apply"},
    };
    // A view on the dialog, and a control that follows it there.
    win::Dialog view;
    view.Create(m_dialog, {0, 0, 200, 100}, WS_CHILD | WS_VISIBLE);
    view.AddControls(kRows);
    m_dialog.AddControl({kNext, win::kind::kButton, {0, 200, 80, 30}, L"Next"});
    const auto item = [&](int id) { return view.Item(id); };
    // Retrieve disables both buttons while it reads, and only check boxes are left, which Space would change.
    const auto retrieve = [&] {
        item(kRetrieve).Enable();
        item(kRetrieve).Focus();
        const win::CallScope scope;
        item(kRetrieve).Enable(false);
        item(kApply).Enable(false);
    };
    // As the dialog manager of the frame's loop sees a key.
    const auto press = [&](UINT key, bool shift = false) {
        BYTE keys[256]{};
        GetKeyboardState(keys);
        keys[VK_SHIFT] = shift ? 0x80 : 0;
        SetKeyboardState(keys);
        MSG down{.hwnd = GetFocus(), .message = WM_KEYDOWN, .wParam = key};
        if (!IsDialogMessageW(m_dialog, &down)) {
            DispatchMessageW(&down);
        }
        keys[VK_SHIFT] = 0;
        SetKeyboardState(keys);
        return win::WindowHandle(GetFocus());
    };

    retrieve();
    EXPECT_EQ(GetFocus(), view.Hwnd());
    EXPECT_EQ(press(VK_DOWN), view.Hwnd());
    EXPECT_EQ(press(VK_TAB), item(kTrace));
    retrieve();
    EXPECT_EQ(press(VK_TAB, true), item(kLimit));

    // Once Retrieve has read, the focus that still waits goes back to it; where the user moved it on, it stays.
    retrieve();
    item(kRetrieve).Enable();
    EXPECT_EQ(GetFocus(), item(kRetrieve));
    retrieve();
    press(VK_TAB);
    item(kRetrieve).Enable();
    EXPECT_EQ(GetFocus(), item(kTrace));
}

/// A dialog that notes which fields tell it that the focus has left them.
class LeftFields : public win::Dialog {
public:
    std::vector<int> left;

protected:
    bool OnCommand(int id, UINT code, HWND) override
    {
        if (code == EN_KILLFOCUS) {
            left.push_back(id);
        }
        return false;
    }
};

/// The blocks of the heap that this process's modules and the common controls share.
std::size_t HeapBlocks()
{
    const HANDLE heap = GetProcessHeap();
    std::size_t blocks = 0;
    HeapLock(heap);
    PROCESS_HEAP_ENTRY entry{};
    while (HeapWalk(heap, &entry)) {
        blocks += (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) ? 1 : 0;
    }
    HeapUnlock(heap);
    return blocks;
}

TEST(Dialogs, WhatADialogSetsUpOnItsChildrenGoesWithThem)
{
    static constexpr win::ControlRow kRows[] = {
        {1, win::kind::kLabel, {0, 0, 80, 20}, L"Label"},
        {2, win::kind::kEdit, {0, 30, 80, 20}},
        {3, win::kind::kCheckBox, {0, 60, 80, 20}, L"Check"},
        {4, win::kind::kParagraph, {0, 90, 80, 40}, L"Words that wrap"},
    };
    constexpr int kCopies = 10;
    // The blocks that each window after the first leaves behind.
    const auto leftPerCycle = [](auto open) {
        std::vector<std::size_t> blocks;
        constexpr int kCycles = 5;
        for (int cycle = 0; cycle < kCycles; ++cycle) {
            open();
            rig::PumpMessages();
            blocks.push_back(HeapBlocks());
        }
        // The first may fill what the system keeps for the next ones.
        return (blocks.back() - blocks[1]) / (kCycles - 2);
    };
    const std::size_t ours = leftPerCycle([] {
        win::Dialog dialog;
        dialog.Create(nullptr, {0, 0, 200, 200}, WS_POPUP | WS_VISIBLE);
        for (int copy = 0; copy < kCopies; ++copy) {
            dialog.AddControls(kRows);
        }
    });
    // Under some hosts the system's label keeps a block of its own for the font that it was given, which no window
    // of ours can take back; the same controls on a bare window show what that is.
    const std::size_t bare = leftPerCycle([] {
        const win::WindowHandle parent(
            CreateWindowExW(0, L"Static", L"", WS_POPUP, 0, 0, 200, 200, nullptr, nullptr, nullptr, nullptr));
        for (int copy = 0; copy < kCopies; ++copy) {
            for (const win::ControlRow& row : kRows) {
                win::CreateControl(parent, row).SetFont(static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)));
            }
        }
        DestroyWindow(parent);
    });
    EXPECT_LE(ours, bare);
}

TEST(HandedFocus, AFieldThatTheFocusIsHandedIsLeftAsNoEntryUntilTheUserTypesInIt)
{
    enum { kTarget = 1, kStop, kSave };
    static constexpr win::ControlRow kRows[] = {
        {kTarget, win::kind::kEdit, {0, 0, 100, 20}},
        {kStop, win::kind::kButton, {0, 30, 80, 30}, L"Stop"},
        {kSave, win::kind::kButton, {90, 30, 80, 30}, L"Save"},
    };
    LeftFields dialog;
    dialog.Create(nullptr, {0, 0, 300, 100}, WS_POPUP | WS_VISIBLE);
    dialog.AddControls(kRows);
    const auto item = [&](int id) { return dialog.Item(id); };
    item(kTarget).SetText(L"47.5");
    // Whatever had the focus before Stop is not what is looked at.
    const auto stop = [&] {
        item(kStop).Enable();
        item(kStop).Focus();
        dialog.left.clear();
        item(kStop).Enable(false);
        EXPECT_EQ(GetDlgCtrlID(GetFocus()), kTarget);
    };

    // The focus waits in the field, and a click on Save takes it.
    stop();
    item(kSave).Focus();
    EXPECT_THAT(dialog.left, testing::IsEmpty());
    // Where the user goes and leaves it, the field is left as ever.
    item(kTarget).Focus();
    item(kSave).Focus();
    EXPECT_THAT(dialog.left, testing::ElementsAre(kTarget));
    // And where the user types in it while it waits there, but not for what was typed in it before.
    rig::TypeOver(item(kTarget), L"60");
    stop();
    item(kSave).Focus();
    EXPECT_THAT(dialog.left, testing::IsEmpty());
    stop();
    rig::TypeOver(item(kTarget), L"65");
    item(kSave).Focus();
    EXPECT_THAT(dialog.left, testing::ElementsAre(kTarget));
}

TEST_F(Containers, TheTextOfADisabledFieldReadsOnTheDialogsOwnBackground)
{
    const COLORREF grey = GetSysColor(COLOR_GRAYTEXT);
    const struct {
        // As a light page in a high-contrast scheme, whose grey is bright, the first hides the system's grey text.
        COLORREF background;
        COLORREF text;
    } cases[] = {{grey, RGB(32, 39, 48)}, {GetSysColor(COLOR_BTNFACE), grey}};
    for (const auto& [background, text] : cases) {
        win::Dialog dialog{{.background = background, .text = RGB(32, 39, 48)}};
        dialog.Create(nullptr, {0, 0, 200, 40}, WS_POPUP | WS_VISIBLE);
        const win::WindowHandle field = dialog.AddControl({1, win::kind::kEdit, {10, 10, 100, 22}, L"25.00"});
        field.Enable(false);
        rig::PumpMessages();
        const rig::Screenshot shot(field);
        double contrast = 1;
        for (int x = 2; x < shot.Width() - 2; ++x) {
            for (int y = 2; y < shot.Height() - 2; ++y) {
                contrast = std::max(contrast, win::Contrast(shot.At({x, y}), background));
            }
        }
        EXPECT_GT(shot.Count(text), 0u) << std::hex << background;
        EXPECT_GE(contrast, std::min(win::Contrast(text, background), win::kLegibleContrast)) << std::hex << background;
    }
}

/// A page whose colours are its own, light with dark text.
const win::DialogLook kLightPage{.background = RGB(245, 245, 245), .text = RGB(32, 39, 48)};

/// The system's colours of a high-contrast scheme, black with white text and bright green for what is disabled, for
/// as long as it lives.
class HighContrastScheme {
public:
    HighContrastScheme()
    {
        for (const auto& [element, colour] : kScheme) {
            m_elements.push_back(element);
            m_before.push_back(GetSysColor(element));
            m_after.push_back(colour);
        }
        SetSysColors(static_cast<int>(m_elements.size()), m_elements.data(), m_after.data());
    }
    ~HighContrastScheme() { SetSysColors(static_cast<int>(m_elements.size()), m_elements.data(), m_before.data()); }
    HighContrastScheme(const HighContrastScheme&) = delete;
    HighContrastScheme& operator=(const HighContrastScheme&) = delete;

private:
    static constexpr std::pair<int, COLORREF> kScheme[] = {
        {COLOR_WINDOW, RGB(0, 0, 0)},
        {COLOR_WINDOWTEXT, RGB(255, 255, 255)},
        {COLOR_BTNFACE, RGB(0, 0, 0)},
        {COLOR_BTNTEXT, RGB(255, 255, 255)},
        {COLOR_GRAYTEXT, RGB(0, 255, 0)},
        {COLOR_HIGHLIGHT, RGB(128, 0, 128)},
        {COLOR_HIGHLIGHTTEXT, RGB(255, 255, 255)},
        {COLOR_BTNSHADOW, RGB(128, 128, 128)},
        {COLOR_BTNHIGHLIGHT, RGB(192, 192, 192)},
        {COLOR_3DDKSHADOW, RGB(255, 255, 255)},
        {COLOR_3DLIGHT, RGB(255, 255, 255)},
    };
    std::vector<int> m_elements;
    std::vector<COLORREF> m_before;
    std::vector<COLORREF> m_after;
};

/// The pixels that a control's words change: where they are, and of them the one that stands out most.
struct DrawnWords {
    static DrawnWords Between(const rig::Screenshot& without, const rig::Screenshot& with)
    {
        DrawnWords drawn;
        for (int x = 0; x < with.Width(); ++x) {
            for (int y = 0; y < with.Height(); ++y) {
                if (const double contrast = win::Contrast(with.At({x, y}), without.At({x, y})); contrast > 1) {
                    drawn.contrast = std::max(drawn.contrast, contrast);
                    drawn.box = {std::min(drawn.box.left, LONG{x}), std::min(drawn.box.top, LONG{y}),
                                 std::max(drawn.box.right, LONG{x}), std::max(drawn.box.bottom, LONG{y})};
                }
            }
        }
        return drawn;
    }

    RECT box{LONG_MAX, LONG_MAX, LONG_MIN, LONG_MIN};
    double contrast = 1;
};

DrawnWords WordsDrawnBy(win::WindowHandle control, const wchar_t* words)
{
    control.SetText(L"");
    const rig::Screenshot without(control);
    control.SetText(words);
    return DrawnWords::Between(without, rig::Screenshot(control));
}

TEST(HighContrast, TheWordsOfEveryKindOfControlReadOnTheDialogsPageEnabledOrNot)
{
    const HighContrastScheme scheme;
    win::Dialog dialog{kLightPage};
    dialog.Create(nullptr, {0, 0, 300, 60}, WS_POPUP | WS_VISIBLE);
    // It keeps the focus, and with it the caret, which is not one of the words.
    const win::WindowHandle elsewhere = dialog.AddControl({2, win::kind::kButton, {250, 10, 40, 30}});
    // A push button draws its words on a face of its own, which a page's colours do not reach.
    const struct {
        const char* name;
        win::ControlKind kind;
    } kinds[] = {
        {"label", win::kind::kLabel},
        {"right label", win::kind::kRightLabel},
        {"centred label", win::kind::kCentredLabel},
        {"paragraph", win::kind::kParagraph},
        {"check box", win::kind::kCheckBox},
        {"option", {L"Button", WS_VISIBLE | WS_TABSTOP | BS_AUTORADIOBUTTON}},
        {"group box", win::kind::kGroupBox},
        {"field", win::kind::kEdit.With(ES_RIGHT)},
        {"borderless field", win::kind::kBorderlessReadOnlyEdit},
    };
    for (const auto& [name, kind] : kinds) {
        DrawnWords enabled;
        for (const bool disabled : {false, true}) {
            const win::WindowHandle control = dialog.AddControl({1, kind, {10, 10, 200, 30}});
            control.Enable(!disabled);
            elsewhere.Focus();
            const DrawnWords drawn = WordsDrawnBy(control, L"Limit && Torque");
            EXPECT_GE(drawn.contrast, win::kLegibleContrast) << name << (disabled ? ", disabled" : "");
            // A field spaces its letters a little wider than the same words drawn in one piece.
            if (disabled) {
                EXPECT_EQ(drawn.box.left, enabled.box.left) << name;
                EXPECT_EQ(drawn.box.top, enabled.box.top) << name;
                EXPECT_EQ(drawn.box.bottom, enabled.box.bottom) << name;
            }
            enabled = drawn;
            DestroyWindow(control);
        }
    }
}

TEST(HighContrast, TheWordsOfAStatusBarReadOnTheDialogsPageWhereTheSystemPutsThem)
{
    win::Dialog dialog{kLightPage};
    dialog.Create(nullptr, {0, 0, 400, 60}, WS_POPUP | WS_VISIBLE);
    win::StatusBar bar;
    bar.Create(dialog, 1, std::array{120, 24, win::StatusBar::kRest});
    bar.SetPaneIcon(0, static_cast<HICON>(LoadImageW(nullptr, IDI_APPLICATION, IMAGE_ICON, 16, 16, LR_SHARED)));
    const auto wordsOf = [&](int pane) {
        bar.SetPaneText(pane, L"");
        const rig::Screenshot without(bar);
        bar.SetPaneText(pane, L"Connected");
        return DrawnWords::Between(without, rig::Screenshot(bar));
    };
    for (const int pane : {0, 2}) {
        const DrawnWords usual = wordsOf(pane);
        const HighContrastScheme scheme;
        const DrawnWords drawn = wordsOf(pane);
        EXPECT_GE(drawn.contrast, win::kLegibleContrast) << pane;
        EXPECT_EQ(win::Box::From(drawn.box), win::Box::From(usual.box)) << pane;
    }
}

TEST_F(Containers, SplitterFollowsADragKeepsItsProportionAndShowsOnePane)
{
    constexpr int kBar = win::Splitter::kBarWidth;
    win::Splitter splitter;
    splitter.Create(m_dialog);
    splitter.SetFullDrag(false);
    const win::WindowHandle left = win::CreateControl(splitter, {1, win::kind::kLabel});
    const win::WindowHandle right = win::CreateControl(splitter, {2, win::kind::kLabel});
    splitter.SetPane(Side::Left, left);
    splitter.SetPane(Side::Right, right);
    splitter.SetPosition(40);
    splitter.Move({0, 0, 200 + kBar, 100});
    EXPECT_EQ(left.Bounds().width, 40);

    rig::PressMouse(splitter, {41, 10});
    rig::MoveMouse(splitter, {51, 10});
    EXPECT_EQ(left.Bounds().width, 40);
    rig::ReleaseMouse(splitter, {51, 10});
    EXPECT_EQ(right.Bounds(), (Box{50 + kBar, 0, 150, 100}));

    splitter.Move({0, 0, 400 + kBar, 100});
    EXPECT_EQ(left.Bounds().width, 100);

    splitter.SetSinglePane(Side::Right);
    EXPECT_EQ(right.Bounds(), splitter.ClientBox());
    EXPECT_FALSE(left.IsShown());
    splitter.SetSinglePane({});
    EXPECT_TRUE(left.IsShown());
    EXPECT_EQ(right.Bounds().x, 100 + kBar);
}

TEST_F(Containers, StatusBarPanesKeepTheirWidthsTextsAndTips)
{
    win::StatusBar bar;
    bar.Create(m_dialog, 1, std::array{120, 24, win::StatusBar::kRest});
    bar.SetPaneText(2, L"Dashboard");
    bar.SetPaneTip(1, L"Communicating");

    EXPECT_EQ(bar.PaneBox(0).Right(), 120);
    EXPECT_EQ(bar.PaneBox(1).width, 24);
    EXPECT_GT(bar.PaneBox(2).Right(), 350);
    EXPECT_EQ(bar.PaneText(2), L"Dashboard");
    EXPECT_EQ(bar.PaneTip(1), L"Communicating");
}

TEST_F(Containers, ControlHasAtMostOneTip)
{
    const win::WindowHandle button = m_dialog.AddControl({1, win::kind::kButton, {0, 0, 50, 20}});
    win::ToolTip tips;
    tips.Create(m_dialog);

    tips.SetTip(button, L"First");
    tips.SetTip(button, L"Second");
    EXPECT_EQ(tips.Tip(button), L"Second");
    tips.SetTip(button, L"");
    EXPECT_EQ(tips.Send(TTM_GETTOOLCOUNT), 0);
}

} // namespace
