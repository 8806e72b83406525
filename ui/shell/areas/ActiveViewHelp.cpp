/*
 * Routes a help request to the controller, with the active view's id and its window's help context
 * id if that view has a window, and otherwise with view 0 and the caller's context.
 */
#include "ui/shell/areas/ActiveViewHelp.h"

#include "ui/toolkit/host/IApplicationView.h"
#include "ui/toolkit/host/IUIController.h"

void ShowActiveViewHelp(IUIController* controller, int contextId)
{
    if (!controller) {
        return;
    }
    const IApplicationView* view = controller->GetView(controller->GetActiveViewId());
    if (view && view->GetWindowHandle()) {
        controller->ShowHelp(view->GetViewId(), static_cast<int>(GetWindowContextHelpId(view->GetWindowHandle())));
    } else {
        controller->ShowHelp(0, contextId);
    }
}
