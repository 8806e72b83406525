/*
 * Builds the windows around a control's views, stacks them and registers them as tab stops.
 * CreateAreas must run before Layout, which works on the control window stored there.
 */
#include "ui/shell/control/ControlAreas.h"

#include "ui/widgets/Theme.h"

// The navigation, status and toolbar areas keep plain pointers to what they are given, so the
// controller and the texts must outlive their use.
void CControlAreas::CreateAreas(HWND control, IUIController& controller, ITextResource& texts)
{
    constexpr DWORD kShownChild = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS;
    m_control = control;

    // Comes before the navigation tree, which is created as the splitter's child.
    splitter.Create(control);
    splitter.SetFullDrag(false);
    splitter.SetColours(Theme::kPage, Theme::kBorder);
    navigation.SetUIController(&controller);
    navigation.Create(splitter);
    splitter.SetPane(win::Splitter::Side::Left, navigation);

    status.SetUIController(&controller);
    status.SetTextResource(&texts);
    status.Create(control);
    toolbar.SetUIController(&controller);
    toolbar.SetTextResource(&texts);
    toolbar.Create(control);
    identification.SetUIController(&controller);
    identification.Create(control, {}, kShownChild);
    actions.SetUIController(&controller);
    actions.Create(control, {}, kShownChild);

    dialogHook.SetSlot(TabSlot::Actions, actions);
    dialogHook.SetSlot(TabSlot::Navigation, navigation);
    dialogHook.SetSlot(TabSlot::Identification, identification);
    dialogHook.SetSlot(TabSlot::Toolbar, toolbar);
}

void CControlAreas::Layout()
{
    const win::Box client = m_control.ClientBox();

    // When room is short, the areas get it in this order.
    int rest = client.height;
    // For example, with 100 pixels for heights of 20, 28, 40 and 60, the status, toolbar and
    // actions get theirs in full, the identification gets the last 12 and the splitter 0.
    const auto take = [&rest](const IWindowVisibility& area) {
        const int height = area.IsVisible() ? std::min(rest, area.GetHeight()) : 0;
        rest -= height;
        return height;
    };
    const int statusHeight = take(status);
    const int toolbarHeight = take(toolbar);
    const int actionsHeight = take(actions);
    const int identificationHeight = take(identification);

    int top = 0;
    const auto place = [&](const win::WindowHandle& window, int height) {
        window.Move({0, top, client.width, height});
        top += height;
    };
    place(identification, identificationHeight);
    place(toolbar, toolbarHeight);
    place(splitter, rest);
    place(actions, actionsHeight);
    // A hidden status bar is not moved: its GetHeight reads the window's present bounds, which a
    // height of 0 would overwrite.
    if (status.IsVisible()) {
        place(status, statusHeight);
    }
}

// Includes the View slot, which CreateAreas does not fill.
void CControlAreas::ClearTabSlots()
{
    for (const TabSlot slot :
         {TabSlot::Actions, TabSlot::Navigation, TabSlot::Identification, TabSlot::Toolbar, TabSlot::View}) {
        dialogHook.ClearSlot(slot);
    }
}
