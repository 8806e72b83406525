#include "platform/window/ole/CompositeControl.h"

#include "platform/window/ole/ControlKeys.h"

#include "rig/container/ControlSite.h"
#include "rig/user/Input.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <chrono>
#include <cwctype>
#include <future>
#include <memory>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

namespace {

constexpr int kFirstEdit = 1;
constexpr int kSecondEdit = 2;
constexpr win::ControlClass kFormClass{.dialogUnits = {192, 192}};

/// A view in the control, as the shell puts one there: it owns its controls and hears their commands.
class View : public win::Dialog {
public:
    // IDOK, which the system's dialog takes for its default button where it was given none, and which a field of one
    // line then presses on an Enter that the frame hands it. A view has no default button.
    static constexpr int kButton = IDOK;
    static constexpr int kSelfPressingButton = 12;
    static constexpr int kField = 13;
    /// A field that takes in what was typed on Enter, as the views' fields do.
    static constexpr int kEnteringField = 14;
    static constexpr int kReadOnlyField = 15;
    static constexpr int kChoices = 16;
    static constexpr int kTree = 17;
    static constexpr int kTabs = 18;
    static constexpr int kList = 19;
    /// A list of which several entries may be chosen.
    static constexpr int kChoosingList = 20;
    static constexpr int kMultiLineField = 21;

    std::vector<int> commands;
    /// The key messages of Enter that the entering field got.
    std::vector<UINT> enterings;
    /// What a click does besides, such as leading away from the view.
    std::function<void()> onClick;

private:
    void OnInitDialog() override
    {
        static constexpr win::ControlRow kRows[] = {
            {kButton, win::kind::kButton, {0, 0, 80, 30}, L"Retrieve"},
            {kSelfPressingButton, win::kind::kButton, {0, 40, 80, 30}, L"Start"},
            {kField, win::kind::kEdit, {0, 80, 80, 20}},
            {kEnteringField, win::kind::kEdit, {0, 110, 80, 20}},
            {kReadOnlyField, win::kind::kReadOnlyEdit.With(WS_TABSTOP), {0, 140, 80, 20}},
            {kChoices, win::kind::kDropDownList, {0, 170, 80, 100}},
            {kTree, {WC_TREEVIEWW, WS_VISIBLE | WS_TABSTOP}, {0, 200, 80, 60}},
            {kTabs, {WC_TABCONTROLW, WS_VISIBLE | WS_TABSTOP}, {90, 0, 80, 30}},
            {kList, win::kind::kListBox, {90, 40, 80, 60}},
            {kChoosingList, win::kind::kListBox.With(LBS_MULTIPLESEL), {90, 110, 80, 60}},
            {kMultiLineField, win::kind::kEdit.With(ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL), {90, 180, 80, 40}},
        };
        AddControls(kRows);
        for (const wchar_t* label : {L"&Alpha", L"&Beta"}) {
            const TCITEMW tab{.mask = TCIF_TEXT, .pszText = const_cast<wchar_t*>(label)};
            Item(kTabs).Send(TCM_INSERTITEMW, 0, &tab);
            for (const int list : {kList, kChoosingList}) {
                Item(list).Send(LB_ADDSTRING, 0, label + 1);
            }
        }
        m_entering.Subclass(Item(kEnteringField));
        // As the toolkit's buttons do, to be pressed outside a dialog.
        m_selfPressing.Subclass(Item(kSelfPressingButton));
    }
    bool OnCommand(int id, UINT code, HWND) override
    {
        if (code == BN_CLICKED) {
            commands.push_back(id);
            if (onClick) {
                onClick();
            }
        }
        return true;
    }

    win::ContainedWindow m_entering{[this](const win::Message& message) -> win::Reply {
        if (message.id == WM_GETDLGCODE) {
            return win::AskForKeysWhileTyped(message, {VK_RETURN});
        }
        if ((message.id == WM_KEYDOWN || message.id == WM_KEYUP) && message.wParam == VK_RETURN) {
            enterings.push_back(message.id);
            // Taken in.
            win::WindowHandle(message.window).Send(EM_SETMODIFY, FALSE);
        }
        return {};
    }};
    win::ContainedWindow m_selfPressing{[](const win::Message& message) -> win::Reply {
        if (message.id == WM_GETDLGCODE && GetFocus() == message.window) {
            // While it has the focus it has the look of the default button, and answers as a button alone.
            return DLGC_BUTTON;
        }
        if (message.id == WM_KEYUP && message.wParam == VK_RETURN) {
            win::Button(message.window).SendClick();
            return 0;
        }
        return {};
    }};
};

class Form : public win::CompositeControl {
public:
    explicit Form(std::vector<std::string>& events) : CompositeControl(kFormClass), m_events(events) {}
    ~Form() override { m_events.emplace_back("deleted"); }

    std::function<void()> onTimer;
    View view;

private:
    void OnInitDialog() override
    {
        for (const INT_PTR id : {kFirstEdit, kSecondEdit}) {
            CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0, 0, 10, 10, m_window,
                            reinterpret_cast<HMENU>(id), nullptr, nullptr);
        }
        view.Create(m_window, {0, 20, 100, 120}, WS_CHILD | WS_VISIBLE);
        m_events.emplace_back("window");
    }

    void OnTimer(UINT_PTR) override
    {
        onTimer();
        m_events.emplace_back("handler returned");
    }
    void OnDestroy() override { m_events.emplace_back("window destroyed"); }

    std::vector<std::string>& m_events;
};

/// Whether a character is the one that a key types, alone or with Ctrl.
bool IsCharacterOf(const MSG& character, UINT key)
{
    const auto typed = static_cast<wchar_t>(MapVirtualKeyW(key, MAPVK_VK_TO_CHAR));
    constexpr wchar_t kControlBits = 0x1F;
    const auto given = static_cast<wchar_t>(character.wParam);
    return typed != 0 && (towupper(given) == typed || given == (typed & kControlBits));
}

/// Presses keys one after another on a window as a frame's loop hands them on: their messages are queued together, as
/// a program that posts keys queues them, the control's TranslateAccelerator sees each first, and what it leaves is
/// dispatched. The keys in `held`, such as VK_CONTROL, are held down meanwhile. Answers for each key whether the
/// control used it, or left it to its site and the frame. The characters of keys pressed together must each go the way
/// of their own key. A keyboard gives each key's messages its scan code, which a program that posts keys may leave out.
std::vector<bool> PressTogetherAsTheFrame(rig::ControlSite& site, const std::vector<UINT>& keys,
                                          std::initializer_list<UINT> held = {}, HWND target = GetFocus(),
                                          bool scanCodes = false)
{
    BYTE state[256]{};
    GetKeyboardState(state);
    const auto hold = [&](BYTE down) {
        for (const UINT modifier : held) {
            state[modifier] = down;
        }
        SetKeyboardState(state);
    };
    constexpr BYTE kDown = 0x80;
    hold(kDown);
    // With Alt, a key comes as the system's, but for one with Ctrl too, which comes as a plain key, as AltGr does.
    const auto isHeld = [held](UINT modifier) { return std::ranges::find(held, modifier) != held.end(); };
    const bool alt = isHeld(VK_MENU) && !isHeld(VK_CONTROL);
    constexpr LPARAM kWithAlt = 1 << 29;
    constexpr LPARAM kReleased = 0xC0000001;
    for (const UINT key : keys) {
        constexpr int kScanCodeShift = 16;
        const LPARAM scanCode =
            scanCodes ? static_cast<LPARAM>(MapVirtualKeyW(key, MAPVK_VK_TO_VSC)) << kScanCodeShift : 0;
        PostMessageW(target, alt ? WM_SYSKEYDOWN : WM_KEYDOWN, key, 1 | scanCode | (alt ? kWithAlt : 0));
        PostMessageW(target, alt ? WM_SYSKEYUP : WM_KEYUP, key, kReleased | scanCode | (alt ? kWithAlt : 0));
    }
    std::vector<std::pair<MSG, bool>> taken;
    for (MSG message; PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE);) {
        const bool byTheControl = site.Translate(message);
        if (message.message >= WM_KEYFIRST && message.message <= WM_KEYLAST) {
            taken.emplace_back(message, byTheControl);
        }
        if (!byTheControl) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    hold(0);
    const std::vector<MSG> left = site.TakeKeysLeft();
    std::vector<bool> used;
    for (const UINT key : keys) {
        const auto isDown = [key](const MSG& message) {
            return message.wParam == key && (message.message == WM_KEYDOWN || message.message == WM_SYSKEYDOWN);
        };
        used.push_back(
            std::ranges::any_of(taken, [&](const auto& entry) { return entry.second && isDown(entry.first); }));
        EXPECT_NE(used.back(), std::ranges::any_of(left, isDown)) << "key " << key;
    }
    // A key goes one way whole, its release and its characters too, even where it has hidden its window meanwhile.
    for (const auto& [message, byTheControl] : taken) {
        for (std::size_t key = 0; key < keys.size(); ++key) {
            const bool release =
                (message.message == WM_KEYUP || message.message == WM_SYSKEYUP) && message.wParam == keys[key];
            const bool character =
                (message.message == WM_CHAR || message.message == WM_SYSCHAR) && IsCharacterOf(message, keys[key]);
            if (release || character) {
                EXPECT_EQ(byTheControl, used[key])
                    << "message " << message.message << " " << message.wParam << " of key " << keys[key];
            }
        }
    }
    return used;
}

/// Presses a key on the window that has the focus as the frame's loop hands it on. True when the control used it.
bool PressAsTheFrame(rig::ControlSite& site, UINT key, std::initializer_list<UINT> held = {}, HWND target = GetFocus())
{
    return PressTogetherAsTheFrame(site, {key}, held, target).front();
}

class CompositeControl : public testing::Test {
protected:
    void SetUp() override { m_site->Embed(m_form->Unknown()); }
    void TearDown() override
    {
        m_site->Remove();
        DestroyWindow(m_host);
    }

    std::vector<std::string> m_events;
    win::WindowHandle m_host =
        CreateWindowExW(0, L"STATIC", L"", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr, nullptr, nullptr);
    com::Ptr<rig::ControlSite> m_site = com::Make<rig::ControlSite>(m_host);
    com::Ptr<Form> m_form = com::Make<Form>(m_events);
};

TEST_F(CompositeControl, FollowsItsContainerFromActivationToClosing)
{
    const win::WindowHandle window = m_site->ControlWindow();
    EXPECT_EQ(window.Parent().Hwnd(), m_host.Hwnd());
    EXPECT_TRUE(window.IsShown());
    EXPECT_EQ(window.Bounds(), (win::Box{0, 0, 300, 200}));

    m_host.Move({0, 0, 500, 400});
    m_site->Fit();
    EXPECT_EQ(window.Bounds(), (win::Box{0, 0, 500, 400}));

    m_site->Remove();
    EXPECT_FALSE(window.Exists());
    EXPECT_EQ(m_site->ControlWindow(), nullptr);
    m_form.Reset();
    EXPECT_THAT(m_events, testing::ElementsAre("window", "window destroyed", "deleted"));
}

TEST_F(CompositeControl, TakesTheKeyboardWhenItIsClickedAndWheneverTheFocusComesIntoIt)
{
    const win::WindowHandle pane(
        CreateWindowExW(0, L"EDIT", L"", WS_POPUP | WS_VISIBLE, 400, 0, 50, 20, m_host, nullptr, nullptr, nullptr));
    pane.Focus();
    MSG tab{.hwnd = m_form->Item(kFirstEdit), .message = WM_KEYDOWN, .wParam = VK_TAB};
    EXPECT_FALSE(m_site->Translate(tab));
    // A click on a window that does not take the focus.
    m_form->view.Send(WM_MOUSEACTIVATE, 0, MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN));
    EXPECT_TRUE(m_site->IsUserInterfaceActive());

    // The frame has moved on to another pane, and gives the focus straight back to the window that had it, or Tab
    // comes into one.
    View& view = m_form->view;
    m_form->UIDeactivate();
    view.Item(View::kButton).Focus();
    EXPECT_TRUE(PressAsTheFrame(*m_site, VK_RETURN));
    EXPECT_THAT(view.commands, testing::ElementsAre(View::kButton));
    EXPECT_FALSE(PressAsTheFrame(*m_site, VK_F5));

    // The document window that holds it goes, and comes back: so does the user interface, where the user left it.
    m_form->OnDocWindowActivate(FALSE);
    EXPECT_FALSE(m_site->IsUserInterfaceActive());
    pane.Focus();
    m_form->OnDocWindowActivate(TRUE);
    EXPECT_TRUE(m_site->IsUserInterfaceActive());
    EXPECT_TRUE(view.Item(View::kButton).HasFocus());
    // One that the frame had put aside before stays so.
    m_form->UIDeactivate();
    pane.Focus();
    m_form->OnDocWindowActivate(FALSE);
    m_form->OnDocWindowActivate(TRUE);
    EXPECT_FALSE(m_site->IsUserInterfaceActive());
    EXPECT_TRUE(pane.HasFocus());

    EXPECT_EQ(m_form->DoVerb(OLEIVERB_UIACTIVATE, nullptr, nullptr, 0, nullptr, nullptr), S_OK);
    EXPECT_EQ(m_form->DoVerb(OLEIVERB_HIDE, nullptr, nullptr, 0, nullptr, nullptr), S_OK);
    EXPECT_FALSE(m_site->IsUserInterfaceActive());
    DestroyWindow(pane);
}

TEST_F(CompositeControl, EnterPressesTheFocusedButtonOfAViewOnceAndNothingElse)
{
    m_form->DoVerb(OLEIVERB_UIACTIVATE, nullptr, m_site.Get(), 0, nullptr, nullptr);
    View& view = m_form->view;
    const auto enter = [&](int id, LPARAM repeated = 0) {
        view.Item(id).Focus();
        for (const UINT message : {WM_KEYDOWN, WM_KEYUP}) {
            MSG key{.hwnd = GetFocus(), .message = message, .wParam = VK_RETURN, .lParam = repeated};
            if (!m_site->Translate(key)) {
                TranslateMessage(&key);
                DispatchMessageW(&key);
            }
        }
        rig::PumpMessages();
        return std::exchange(view.commands, {});
    };
    constexpr LPARAM kHeldDown = 1 << 30;

    EXPECT_THAT(enter(View::kButton), testing::ElementsAre(View::kButton));
    EXPECT_THAT(enter(View::kSelfPressingButton), testing::ElementsAre(View::kSelfPressingButton));
    EXPECT_THAT(enter(View::kButton, kHeldDown), testing::IsEmpty());
    EXPECT_THAT(enter(View::kField), testing::IsEmpty());
}

TEST_F(CompositeControl, AButtonWhoseClickOpensAModalDialogIsPressedOnceWhicheverLoopTakesTheRelease)
{
    m_form->DoVerb(OLEIVERB_UIACTIVATE, nullptr, m_site.Get(), 0, nullptr, nullptr);
    View& view = m_form->view;
    struct Row {
        int button;
        UINT key;
        /// As a keyboard's: the key comes up once the dialog is open, for the window that has the focus there.
        bool releasedInTheDialog;
    };
    const Row rows[] = {
        {View::kSelfPressingButton, VK_RETURN, false}, {View::kButton, VK_RETURN, false},
        {View::kSelfPressingButton, VK_RETURN, true},  {View::kButton, VK_RETURN, true},
        {View::kSelfPressingButton, VK_SPACE, false},  {View::kButton, VK_SPACE, false},
    };
    constexpr LPARAM kReleased = 0xC0000001;
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "button " << row.button << ", key " << row.key << ", released in the dialog "
                                        << row.releasedInTheDialog);
        // The click opens a dialog as DialogBox does: it disables the owner, and its loop takes what is queued. The
        // dialog's focused button presses itself on Enter's release too.
        std::optional<View> dialog;
        view.onClick = [&] {
            if (dialog) {
                return;
            }
            dialog.emplace().Create(m_host, {0, 0, 100, 120}, WS_POPUP | WS_VISIBLE);
            dialog->Item(View::kSelfPressingButton).Focus();
            if (row.releasedInTheDialog) {
                PostMessageW(GetFocus(), WM_KEYUP, row.key, kReleased);
            }
            m_host.Enable(false);
            for (MSG message; PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE);) {
                if (!IsDialogMessageW(dialog->Hwnd(), &message)) {
                    TranslateMessage(&message);
                    DispatchMessageW(&message);
                }
            }
            m_host.Enable(true);
            dialog->Destroy();
        };
        view.commands.clear();
        view.Item(row.button).Focus();
        PostMessageW(GetFocus(), WM_KEYDOWN, row.key, 1);
        if (!row.releasedInTheDialog) {
            PostMessageW(GetFocus(), WM_KEYUP, row.key, kReleased);
        }
        for (MSG message; PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE);) {
            if (!m_site->Translate(message)) {
                TranslateMessage(&message);
                DispatchMessageW(&message);
            }
        }
        EXPECT_THAT(view.commands, testing::ElementsAre(row.button));
        ASSERT_TRUE(dialog);
        EXPECT_THAT(dialog->commands, testing::IsEmpty());
    }
    view.onClick = nullptr;
}

TEST_F(CompositeControl, TakesOnlyTheKeysThatItUsesAndLeavesTheRestToTheFrame)
{
    m_form->DoVerb(OLEIVERB_UIACTIVATE, nullptr, m_site.Get(), 0, nullptr, nullptr);
    struct Row {
        int control;
        UINT key;
        std::initializer_list<UINT> held;
        bool used;
        /// A key queued together behind it, as a program that posts keys queues them.
        UINT behind = 0;
    };
    constexpr int kButton = View::kButton;
    constexpr int kSelfPressingButton = View::kSelfPressingButton;
    constexpr int kField = View::kField;
    constexpr int kEnteringField = View::kEnteringField;
    constexpr int kReadOnlyField = View::kReadOnlyField;
    constexpr int kChoices = View::kChoices;
    constexpr int kTree = View::kTree;
    constexpr int kTabs = View::kTabs;
    constexpr int kList = View::kList;
    constexpr int kChoosingList = View::kChoosingList;
    constexpr int kMultiLineField = View::kMultiLineField;
    /// The view, where it holds the focus itself, as it does where the control that had it was disabled.
    constexpr int kItself = 0;
    const Row rows[] = {
        // The frame's: saving, closing the document, the next pane, a modal host's Escape, help, its menus.
        {kField, VK_F5, {}, false},
        {kField, 'S', {VK_CONTROL}, false},
        {kField, VK_F4, {VK_CONTROL}, false},
        {kField, VK_F6, {}, false},
        {kField, VK_ESCAPE, {}, false},
        {kField, 'F', {VK_MENU}, false},
        {kButton, VK_F5, {}, false},
        {kButton, VK_ESCAPE, {}, false},
        {kButton, 'R', {}, false},
        {kButton, 'S', {VK_CONTROL}, false},
        {kButton, 'F', {VK_MENU}, false},
        // The control's: moving within it, working its buttons, typing and editing in its fields.
        {kField, VK_TAB, {}, true},
        {kField, VK_TAB, {VK_SHIFT}, true},
        {kField, 'A', {}, true},
        {kField, '7', {}, true},
        {kField, VK_SPACE, {}, true},
        {kField, VK_BACK, {}, true},
        {kField, VK_DELETE, {}, true},
        {kField, VK_LEFT, {}, true},
        {kField, VK_HOME, {VK_SHIFT}, true},
        {kField, 'C', {VK_CONTROL}, true},
        {kField, 'V', {VK_CONTROL}, true},
        {kButton, VK_RETURN, {}, true},
        {kButton, VK_SPACE, {}, true},
        // One that presses itself on Enter, and answers as a button alone while it has the look of the default one.
        {kSelfPressingButton, VK_RETURN, {}, true},
        {kSelfPressingButton, VK_RETURN, {VK_CONTROL}, true},
        {kButton, VK_DOWN, {}, true},
        {kButton, VK_TAB, {}, true},
        // A field asks for a key that it acts on, and only as the key goes down: Alt with it is the frame's. It takes
        // in on Enter what was typed, and with nothing typed leaves Enter to the dialog's default button.
        {kEnteringField, VK_RETURN, {}, false},
        {kEnteringField, '4', {}, true},
        {kEnteringField, VK_RETURN, {VK_MENU}, false},
        {kEnteringField, VK_RETURN, {}, true},
        {kEnteringField, VK_RETURN, {}, false},
        {kEnteringField, VK_ESCAPE, {}, false},
        // A field of one line has no pages: Page Up and Page Down, and with Ctrl the next or the previous document, are
        // the frame's. A field of several lines, a list, a box of choices and a tree page with them.
        {kField, VK_NEXT, {}, false},
        {kField, VK_PRIOR, {}, false},
        {kField, VK_NEXT, {VK_CONTROL}, false},
        {kField, VK_PRIOR, {VK_CONTROL}, false},
        {kReadOnlyField, VK_NEXT, {}, false},
        {kField, VK_HOME, {}, true},
        {kMultiLineField, VK_NEXT, {}, true},
        {kMultiLineField, VK_PRIOR, {VK_CONTROL}, true},
        {kList, VK_NEXT, {}, true},
        {kChoosingList, VK_PRIOR, {VK_CONTROL}, true},
        {kChoices, VK_NEXT, {}, true},
        {kTree, VK_PRIOR, {}, true},
        // Nor has a window that asks for the arrows only to move among what it holds, such as a tab control, or the
        // view itself where it holds the focus.
        {kTabs, VK_NEXT, {}, false},
        {kTabs, VK_NEXT, {VK_CONTROL}, false},
        {kTabs, VK_PRIOR, {VK_CONTROL}, false},
        {kItself, VK_NEXT, {VK_CONTROL}, false},
        {kItself, VK_PRIOR, {}, false},
        {kItself, VK_TAB, {}, true},
        // Alt with Ctrl is a shortcut's, as Alt alone is, though the key comes as a plain one: the frame's, whatever
        // the key does with Ctrl alone.
        {kField, 'C', {VK_CONTROL, VK_MENU}, false},
        {kField, 'V', {VK_CONTROL, VK_MENU}, false},
        {kField, 'A', {VK_CONTROL, VK_MENU}, false},
        {kField, VK_INSERT, {VK_CONTROL, VK_MENU}, false},
        {kField, VK_LEFT, {VK_CONTROL, VK_MENU}, false},
        {kReadOnlyField, 'C', {VK_CONTROL, VK_MENU}, false},
        // A key that does nothing in the window that has the focus is the frame's: Delete, Insert and Backspace in a
        // list or in a field that is only read, Insert alone in a field, Delete and Insert in a tree.
        {kField, VK_INSERT, {}, false},
        {kField, VK_INSERT, {VK_CONTROL}, true},
        {kField, VK_INSERT, {VK_SHIFT}, true},
        {kReadOnlyField, VK_DELETE, {}, false},
        {kReadOnlyField, VK_BACK, {}, false},
        {kReadOnlyField, VK_INSERT, {VK_SHIFT}, false},
        {kReadOnlyField, 'A', {}, false},
        {kReadOnlyField, VK_SPACE, {}, false},
        {kReadOnlyField, 'V', {VK_CONTROL}, false},
        {kReadOnlyField, 'C', {VK_CONTROL}, true},
        {kReadOnlyField, VK_INSERT, {VK_CONTROL}, true},
        {kReadOnlyField, VK_END, {VK_SHIFT}, true},
        {kChoices, VK_DELETE, {}, false},
        {kChoices, VK_INSERT, {}, false},
        {kChoices, VK_BACK, {}, false},
        {kChoices, 'A', {}, true},
        {kTree, VK_DELETE, {}, false},
        {kTree, VK_INSERT, {}, false},
        {kTree, VK_BACK, {}, true},
        {kTree, 'A', {}, true},
        // A window that asks for characters may do nothing with some: a list and a tree go to an entry by its first
        // letters, which Space is not, unless it marks entries in a list of which several may be chosen; a tab control
        // does nothing with any, even with a tab's shortcut letter.
        {kChoices, VK_SPACE, {}, false},
        {kTree, VK_SPACE, {}, false},
        {kList, 'B', {}, true},
        {kList, VK_NUMPAD7, {}, true},
        {kList, VK_SPACE, {}, false},
        {kChoosingList, VK_SPACE, {}, true},
        {kTabs, VK_RIGHT, {}, true},
        {kTabs, 'B', {}, false},
        {kTabs, VK_SPACE, {}, false},
        // The system's windows act on Space whatever Ctrl: with it, it presses, marks and types as without.
        {kButton, VK_SPACE, {VK_CONTROL}, true},
        {kSelfPressingButton, VK_SPACE, {VK_CONTROL}, true},
        {kField, VK_SPACE, {VK_CONTROL}, true},
        {kChoosingList, VK_SPACE, {VK_CONTROL}, true},
        {kReadOnlyField, VK_SPACE, {VK_CONTROL}, false},
        {kList, VK_SPACE, {VK_CONTROL}, false},
        {kTabs, VK_SPACE, {VK_CONTROL}, false},
        // What is typed on the keypad is the field's as on the main keys.
        {kField, VK_NUMPAD7, {}, true},
        {kField, VK_SUBTRACT, {}, true},
        {kField, VK_DECIMAL, {}, true},
        {kField, VK_ADD, {}, true},
        {kField, VK_SUBTRACT, {}, true, VK_OEM_MINUS},
        {kReadOnlyField, VK_NUMPAD7, {}, false},
        // The character of each of them goes where its key went, not where the key behind it goes.
        {kField, 'A', {}, true, VK_ESCAPE},
        {kField, VK_ESCAPE, {}, false, 'A'},
        {kButton, VK_SPACE, {}, true, 'R'},
    };
    View& view = m_form->view;
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "control " << row.control << ", key " << row.key);
        if (row.control == kItself) {
            win::Dialog::HoldFocus(view.Hwnd());
        } else {
            view.Item(row.control).Focus();
        }
        if (!row.behind) {
            EXPECT_EQ(PressAsTheFrame(*m_site, row.key, row.held), row.used);
            continue;
        }
        for (const bool scanCodes : {false, true}) {
            SCOPED_TRACE(testing::Message() << "behind it " << row.behind << ", with scan codes " << scanCodes);
            const std::vector<UINT> keys{row.key, row.behind};
            EXPECT_EQ(PressTogetherAsTheFrame(*m_site, keys, row.held, GetFocus(), scanCodes).front(), row.used);
        }
    }
    // What the control used did what it does.
    view.Item(kField).Focus();
    view.Item(kField).SetText(L"");
    PressAsTheFrame(*m_site, 'A');
    PressAsTheFrame(*m_site, VK_SUBTRACT);
    PressAsTheFrame(*m_site, VK_F5);
    PressAsTheFrame(*m_site, VK_SPACE, {VK_CONTROL});
    EXPECT_EQ(view.Item(kField).Text(), L"a- ");
    for (const int button : {kButton, kSelfPressingButton}) {
        view.Item(button).Focus();
        view.commands.clear();
        PressAsTheFrame(*m_site, VK_SPACE);
        PressAsTheFrame(*m_site, VK_SPACE, {VK_CONTROL});
        PressAsTheFrame(*m_site, VK_RETURN);
        EXPECT_THAT(view.commands, testing::ElementsAre(button, button, button));
    }
    view.Item(kEnteringField).Focus();
    PressAsTheFrame(*m_site, '4');
    view.enterings.clear();
    PressAsTheFrame(*m_site, VK_RETURN);
    EXPECT_THAT(view.enterings, testing::ElementsAre(WM_KEYDOWN, WM_KEYUP));
    EXPECT_FALSE(win::Edit(view.Item(kEnteringField)).IsModified());
}

TEST_F(CompositeControl, AKeyThatHidesItsWindowIsTheControlsWholeAndTheKeysBehindItGoWhereTheFocusIs)
{
    m_form->DoVerb(OLEIVERB_UIACTIVATE, nullptr, m_site.Get(), 0, nullptr, nullptr);
    View& view = m_form->view;
    view.onClick = [&] { view.Show(false); };
    view.Item(View::kButton).Focus();
    // The character of the key follows its release, which leads away from the view.
    EXPECT_TRUE(PressAsTheFrame(*m_site, VK_SPACE));
    EXPECT_FALSE(view.IsShown());
    EXPECT_THAT(view.commands, testing::ElementsAre(View::kButton));

    // The focus has gone to the control's first field. A key queued behind it is for there, as a keyboard's would be:
    // Tab leads on from there.
    ASSERT_TRUE(m_form->Item(kFirstEdit).HasFocus());
    view.Show();
    view.Item(View::kButton).Focus();
    EXPECT_THAT(PressTogetherAsTheFrame(*m_site, {VK_SPACE, VK_TAB}), testing::ElementsAre(true, true));
    EXPECT_FALSE(view.IsShown());
    EXPECT_TRUE(m_form->Item(kSecondEdit).HasFocus());

    // Typed, as a program that posts keys queues them, into a field whose view is disabled: where the focus has gone,
    // or to the frame where that is outside the control.
    view.Show();
    view.Item(View::kField).Focus();
    view.Enable(false);
    const win::WindowHandle focus = m_form->Item(kFirstEdit);
    ASSERT_TRUE(focus.HasFocus());
    focus.SetText(L"");
    EXPECT_TRUE(PressAsTheFrame(*m_site, 'A', {}, view.Item(View::kField)));
    EXPECT_EQ(focus.Text(), L"a");
    m_host.Focus();
    EXPECT_FALSE(PressAsTheFrame(*m_site, 'A', {}, view.Item(View::kField)));
}

/// Runs `steps` on a thread of its own, which makes its own windows, and fails unless they end within a few seconds:
/// a thread that hangs in the system's dialog manager never comes back to the test.
void ExpectToEndSoon(std::function<void()> steps)
{
    constexpr auto kLimit = std::chrono::seconds(10);
    auto ended = std::make_shared<std::promise<void>>();
    std::future<void> end = ended->get_future();
    std::thread thread([steps = std::move(steps), ended] {
        OleInitialize(nullptr);
        steps();
        OleUninitialize();
        ended->set_value();
    });
    if (end.wait_for(kLimit) == std::future_status::ready) {
        thread.join();
    } else {
        ADD_FAILURE() << "the keys' thread hangs";
        thread.detach();
    }
}

/// Runs `steps` as ExpectToEndSoon does, on a control that is active in a container that is a dialog, as a modal host
/// is.
void ExpectToEndSoonInADialog(std::function<void(win::Dialog& host, rig::ControlSite& site, Form& form)> steps)
{
    ExpectToEndSoon([steps = std::move(steps)] {
        win::Dialog host;
        host.Create(nullptr, {0, 0, 300, 200}, WS_POPUP | WS_VISIBLE);
        std::vector<std::string> events;
        const auto site = com::Make<rig::ControlSite>(host.Hwnd());
        const auto form = com::Make<Form>(events);
        site->Embed(form->Unknown());
        form->DoVerb(OLEIVERB_UIACTIVATE, nullptr, site.Get(), 0, nullptr, nullptr);
        steps(host, *site, *form);
        site->Remove();
    });
}

TEST(CompositeControlInADialog, AKeyForAWindowThatIsDisabledMeanwhileGoesToTheFrame)
{
    // A container that is a dialog is where the dialog manager begins, so the control's own window counts too.
    ExpectToEndSoonInADialog([](win::Dialog&, rig::ControlSite& site, Form& form) {
        const win::WindowHandle control = site.ControlWindow();
        View& view = form.view;
        view.onClick = [&] { control.Enable(false); };
        view.Item(View::kButton).Focus();
        // The character of the key follows its release, which disables the control's window.
        EXPECT_TRUE(PressAsTheFrame(site, VK_SPACE));
        EXPECT_THAT(view.commands, testing::ElementsAre(View::kButton));
        EXPECT_FALSE(control.IsEnabled());
    });
}

TEST(CompositeControlInADialog, EnterInAFieldIsTheFramesAndActsOnNoControlOfTheDialogsThatHoldIt)
{
    // The control's first field and the view's button have the id that the system's dialog takes for its default
    // button where it was given none: a field of one line would move there on Enter and press it, or, being that
    // field, enter itself again and again.
    ExpectToEndSoonInADialog([](win::Dialog&, rig::ControlSite& site, Form& form) {
        View& view = form.view;
        for (const win::WindowHandle field : {form.Item(kFirstEdit), form.Item(kSecondEdit), view.Item(View::kField),
                                              view.Item(View::kReadOnlyField)}) {
            SCOPED_TRACE(testing::Message() << "field " << field.Id());
            field.Focus();
            EXPECT_FALSE(PressAsTheFrame(site, VK_RETURN));
            EXPECT_TRUE(field.HasFocus());
        }
        EXPECT_THAT(view.commands, testing::IsEmpty());
    });
}

/// Runs the loop of a frame that is a dialog, as a modal host is, over what is queued: the control's
/// TranslateAccelerator sees each message first, then the frame's own keys, which `framesKey` answers whether it used,
/// then the frame's dialog manager. Answers the key messages as the loop took them.
std::vector<MSG> RunTheFramesDialogLoop(HWND host, rig::ControlSite& site,
                                        const std::function<bool(const MSG&)>& framesKey = {})
{
    std::vector<MSG> taken;
    for (MSG message; PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE);) {
        if (message.message >= WM_KEYFIRST && message.message <= WM_KEYLAST) {
            taken.push_back(message);
        }
        if (!site.Translate(message) && !(framesKey && framesKey(message)) && !IsDialogMessageW(host, &message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    return taken;
}

bool IsCharacter(const MSG& message)
{
    return message.message == WM_CHAR || message.message == WM_SYSCHAR || message.message == WM_DEADCHAR ||
           message.message == WM_SYSDEADCHAR;
}

TEST(CompositeControlInADialog, AnAltKeyQueuedBehindAKeyThatHidItsWindowReachesTheFramesDialogManagerSound)
{
    // The frame runs a dialog manager of its own over what the control leaves, as a modal host does.
    ExpectToEndSoonInADialog([](win::Dialog& host, rig::ControlSite& site, Form& form) {
        View& view = form.view;
        view.onClick = [&] { view.Show(false); };
        const win::WindowHandle button = view.Item(View::kButton);
        button.Focus();
        constexpr LPARAM kWithAlt = 1 << 29;
        constexpr LPARAM kReleased = 0xC0000001;
        PostMessageW(button, WM_KEYDOWN, VK_SPACE, 1);
        PostMessageW(button, WM_KEYUP, VK_SPACE, kReleased);
        PostMessageW(button, WM_SYSKEYDOWN, 'R', 1 | kWithAlt);
        PostMessageW(button, WM_SYSKEYUP, 'R', kReleased | kWithAlt);
        // As a program that posts characters queues them.
        PostMessageW(button, WM_SYSCHAR, 'r', 1 | kWithAlt);
        const std::vector<MSG> taken = RunTheFramesDialogLoop(host.Hwnd(), site);
        EXPECT_THAT(view.commands, testing::ElementsAre(View::kButton));
        EXPECT_FALSE(view.IsShown());
        ASSERT_TRUE(form.Item(kFirstEdit).HasFocus());
        // Alt+R was the frame's; what the frame saw of it, and of the characters behind it, names a window that takes
        // input.
        const std::vector<MSG> left = site.TakeKeysLeft();
        EXPECT_TRUE(std::ranges::any_of(left, [](const MSG& key) { return key.message == WM_SYSKEYDOWN; }));
        for (const MSG& message : taken) {
            if (message.message != WM_KEYDOWN && message.message != WM_KEYUP) {
                EXPECT_TRUE(win::TakesInput(message.hwnd)) << "message " << message.message;
            }
        }
    });
}

TEST(CompositeControlInADialog, ACharacterQueuedForAWindowThatTheFrameHasPutAsideSinceReachesNoDialogManager)
{
    // Alt+R, which the control leaves, and the frame's next pane, which hides the control's window before the character
    // of Alt+R comes, addressed to a window that no dialog manager can find again.
    ExpectToEndSoonInADialog([](win::Dialog& host, rig::ControlSite& site, Form& form) {
        const win::WindowHandle control = site.ControlWindow();
        const win::WindowHandle button = form.view.Item(View::kButton);
        button.Focus();
        constexpr LPARAM kWithAlt = 1 << 29;
        constexpr LPARAM kReleased = 0xC0000001;
        PostMessageW(button, WM_SYSKEYDOWN, 'R', 1 | kWithAlt);
        PostMessageW(button, WM_SYSKEYUP, 'R', kReleased | kWithAlt);
        PostMessageW(button, WM_KEYDOWN, VK_F6, 1);
        PostMessageW(button, WM_KEYUP, VK_F6, kReleased);
        const std::vector<MSG> taken = RunTheFramesDialogLoop(host.Hwnd(), site, [&](const MSG& key) {
            const bool nextPane = key.message == WM_KEYDOWN && key.wParam == VK_F6;
            if (nextPane) {
                control.Show(false);
            }
            return nextPane;
        });
        EXPECT_FALSE(control.IsShown());
        const std::vector<MSG> left = site.TakeKeysLeft();
        EXPECT_TRUE(std::ranges::any_of(left, [](const MSG& key) { return key.message == WM_SYSKEYDOWN; }));
        for (const MSG& message : taken) {
            if (IsCharacter(message)) {
                EXPECT_TRUE(win::TakesInput(message.hwnd)) << "message " << message.message;
            }
        }
    });
}

TEST_F(CompositeControl, GivesTheFocusBackWhereTheUserLeftItWhenTheFrameFocusesItAgain)
{
    const win::WindowHandle pane(
        CreateWindowExW(0, L"EDIT", L"", WS_POPUP | WS_VISIBLE, 400, 0, 50, 20, m_host, nullptr, nullptr, nullptr));
    m_form->DoVerb(OLEIVERB_UIACTIVATE, nullptr, m_site.Get(), 0, nullptr, nullptr);
    const win::WindowHandle control = m_site->ControlWindow();
    View& view = m_form->view;
    view.Item(View::kButton).Focus();
    PressAsTheFrame(*m_site, VK_TAB);
    PressAsTheFrame(*m_site, VK_TAB);
    const win::WindowHandle field = view.Item(View::kField);
    ASSERT_TRUE(field.HasFocus());
    field.SetText(L"80");
    field.Send(EM_SETSEL, 1, 1);

    // Another pane of the frame, and back by focusing the control's window or by activating it: the field has its caret
    // where the user left it, and what is typed goes there, as in a dialog that is activated again.
    const auto caret = [&] {
        DWORD start = 0;
        DWORD end = 0;
        SendMessageW(field, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        return std::pair(start, end);
    };
    pane.Focus();
    control.Focus();
    EXPECT_TRUE(field.HasFocus());
    EXPECT_EQ(caret(), std::pair(1UL, 1UL));
    PressAsTheFrame(*m_site, '5');
    EXPECT_EQ(field.Text(), L"850");
    pane.Focus();
    EXPECT_EQ(m_form->DoVerb(OLEIVERB_UIACTIVATE, nullptr, m_site.Get(), 0, nullptr, nullptr), S_OK);
    EXPECT_TRUE(field.HasFocus());
    EXPECT_EQ(caret(), std::pair(2UL, 2UL));

    // An editor that closes as the focus leaves it, as that of a grid's cell does, gives way to the window that holds
    // it.
    const win::WindowHandle holder(CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 100, 0, 80,
                                                   20, control, nullptr, nullptr, nullptr));
    const win::WindowHandle editor(
        CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE, 0, 0, 80, 20, holder, nullptr, nullptr, nullptr));
    editor.Focus();
    pane.Focus();
    editor.Show(false);
    control.Focus();
    EXPECT_TRUE(holder.HasFocus());
    view.Item(View::kField).Focus();

    // Where that is gone from sight, the control's first control takes it, as before.
    pane.Focus();
    view.Show(false);
    control.Focus();
    EXPECT_TRUE(m_form->Item(kFirstEdit).HasFocus());
    DestroyWindow(pane);
}

TEST_F(CompositeControl, OutlivesAHandlerUnderWhichTheContainerReleasesIt)
{
    m_form->onTimer = [&] {
        m_site->Remove();
        m_form.Reset();
    };
    win::WindowHandle(m_site->ControlWindow()).Send(WM_TIMER);
    EXPECT_THAT(m_events, testing::ElementsAre("window", "window destroyed", "handler returned", "deleted"));
}

TEST_F(CompositeControl, AnswersWhatContainersAskFor)
{
    for (const IID& iid : {IID_IPersist, IID_IPersistStorage, IID_IOleControl, IID_IOleWindow, IID_IViewObject,
                           IID_IViewObject2, IID_IProvideClassInfo, IID_IQuickActivate, IID_IDataObject}) {
        EXPECT_EQ(m_form->QueryInterface(iid, com::Ptr<IUnknown>().PutVoid()), S_OK);
    }

    SIZEL extent{};
    EXPECT_EQ(m_form->GetExtent(DVASPECT_CONTENT, &extent), S_OK);
    EXPECT_EQ(extent.cx, 3 * 2540);

    FORMATETC format{CF_METAFILEPICT, nullptr, DVASPECT_CONTENT, -1, TYMED_MFPICT};
    STGMEDIUM picture{};
    EXPECT_EQ(m_form->GetData(&format, &picture), S_OK);
    ReleaseStgMedium(&picture);
    format.cfFormat = CF_TEXT;
    EXPECT_EQ(m_form->GetData(&format, &picture), DV_E_FORMATETC);
}

} // namespace
