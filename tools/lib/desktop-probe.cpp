// Succeeds when a top-level window can be made, which needs Wine's desktop to have started.
#include "rig/common/Wrapper.h"

#include <windows.h>

int main()
{
    rig::EndUnlessStartedByTheWrapper();
    HWND window = CreateWindowExW(0, L"Static", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    if (!window) {
        return 1;
    }
    DestroyWindow(window);
    return 0;
}
