#pragma once

class IUIController;

/// Asks for help on the view that is shown; when there is none, on the given context alone.
void ShowActiveViewHelp(IUIController* controller, int contextId);
