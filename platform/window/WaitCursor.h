#pragma once

#include <windows.h>

namespace win {

/// Shows the hourglass while work holds up the thread, and gives back the cursor that was there.
class WaitCursor {
public:
    WaitCursor() noexcept : m_earlier(SetCursor(LoadCursorW(nullptr, IDC_WAIT))) {}
    ~WaitCursor() { SetCursor(m_earlier); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    HCURSOR m_earlier;
};

} // namespace win
