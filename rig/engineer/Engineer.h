#pragma once

#include "platform/window/Controls.h"
#include "platform/window/MessageHook.h"
#include "rig/engineer/FunctionWindow.h"
#include "rig/engineer/Settler.h"

namespace rig {

/// Selects the entry of a view in the navigation tree; false when the user could not.
bool SelectView(const FunctionWindow& function, int viewId);

/// What the icon beside an entry field says.
enum class Mark { Unchanged = 34, Changed = 31, Invalid = 30 };

/// Works a user interface as its user does: selects, types, clicks, and reads what is shown. Controls are named by
/// their ids in the view that is shown; what a user could not do, because it is missing, hidden or disabled, throws.
///
/// The views' clocks stand still: they get their timer messages from Tick alone.
class Engineer {
public:
    /// Opens a function of the device; see FunctionWindow.
    Engineer(const Device& device, int functionId, com::Ptr<IUnknown> control = {});

    FunctionWindow& Window() { return m_window; }

    /// See Settler.
    void Settle() { m_settler.Settle(); }
    /// Gives the view its timer message, and does not wait for what comes of it.
    void TickWithoutSettling() const;
    void Tick(int times = 1);
    /// Throws when the condition still does not hold after so many ticks.
    void TickUntil(const std::function<bool()>& condition, int limit = 200);

    /// Ticks until the online user interface has identified the actuator, and shows the dashboard.
    void AwaitDashboard();

    /// Selects the view's entry in the navigation tree.
    void Open(int viewId);
    /// The view ids of the tree, from top to bottom.
    std::vector<int> ViewIds() const;
    /// The same with their nesting: "1000(1 2(21 22))".
    std::string Tree() const;
    int SelectedViewId() const;
    /// 0 while no view is shown.
    int ShownViewId() const { return View().Id(); }
    win::WindowHandle View() const;

    win::WindowHandle Item(int id) const;
    /// In UTF-8, as is every text here. A widget tells what it shows.
    std::string Text(int id) const;
    bool IsEnabled(int id) const { return Item(id).IsEnabled(); }
    /// False also for a control that does not exist.
    bool IsShown(int id) const;
    bool IsChecked(int id) const { return win::Button(Item(id).Hwnd()).IsChecked(); }
    /// The position that a combo box shows, or -1.
    int Choice(int id) const { return win::ComboBox(Item(id)).Selection().value_or(-1); }
    Mark MarkOf(int id) const;
    /// Rests the real cursor on the middle of a control, enabled or not, and answers the tip that then shows for it:
    /// nothing when none does. The cursor then leaves the window again, and the tip goes.
    std::string TipShownOver(int id);
    /// Every text of the view: those of its controls at any depth, hidden or not, and of their tips.
    std::vector<std::string> Texts() const;
    /// The keys that the DTM has given this user interface back as they were; see TextWatch.
    const std::set<std::wstring, std::less<>>& EchoedKeys() const { return m_window.Texts().EchoedKeys(); }

    /// Each of these settles afterwards.
    void Click(int id);
    /// Types over an edit field, or over the one inside a widget, and leaves it.
    void Type(int id, std::wstring_view text);
    void Pick(int id, int position);
    void ClickTool(int command);
    /// Puts the focus on a control, and the user interface in the frame's keyboard, as the mouse does. The control is
    /// not clicked.
    void Focus(int id) const;
    /// Presses a key and lets it go on the control that has the focus. The frame's message loop hands both to the
    /// user interface's TranslateAccelerator first, and dispatches what that leaves.
    void Press(UINT virtualKey);

    /// The windows around the view.
    win::WindowHandle NavigationTree() const;
    win::WindowHandle Toolbar() const;
    std::string StatusPane(int pane) const;
    std::string IdentificationLine(int id) const;

private:
    win::WindowHandle Usable(int id) const;
    void HoldBackTimer(MSG& message) const;

    FunctionWindow m_window;
    Settler m_settler;
    win::MessageHook m_timerHook{[this](MSG& message) { HoldBackTimer(message); }};
};

} // namespace rig
