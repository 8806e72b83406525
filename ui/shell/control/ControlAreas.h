#pragma once

#include "platform/window/Splitter.h"
#include "ui/shell/areas/ActionArea.h"
#include "ui/shell/areas/IdentificationArea.h"
#include "ui/shell/areas/NavigationArea.h"
#include "ui/shell/areas/StatusArea.h"
#include "ui/shell/areas/ToolbarArea.h"
#include "ui/shell/control/DialogMessageHook.h"

/// The windows of a control around its views, from top to bottom.
class CControlAreas {
public:
    CIdentificationArea identification;
    CToolbarArea toolbar;
    /// Holds the navigation tree on the left and the view that is shown on the right.
    win::Splitter splitter;
    CNavigationArea navigation;
    CActionArea actions;
    CStatusArea status;
    CDialogMessageHook dialogHook;

    void CreateAreas(HWND control, IUIController& controller, ITextResource& texts);
    /// Gives every visible area its height, and the splitter the rest.
    void Layout();
    void ClearTabSlots();

private:
    win::WindowHandle m_control;
};
