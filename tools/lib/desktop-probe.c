/* Succeeds when a top-level window can be made, which needs Wine's desktop to have started. */
#include <windows.h>

int main(void)
{
    HWND window = CreateWindowExW(0, L"Static", L"", WS_POPUP, 0, 0, 1, 1, NULL, NULL, NULL, NULL);
    if (!window) {
        return 1;
    }
    DestroyWindow(window);
    return 0;
}
