#pragma once

#include <basetsd.h>

namespace win {

/// While it lives, class names, image lists and the common controls are those of version 6, which our manifest asks
/// for, whatever version the frame's process has. A program's manifest holds for the whole process, so there it does
/// nothing. Create every control and image list inside one: what is made outside it keeps the old look for good.
class CommonControlsScope {
public:
    CommonControlsScope();
    ~CommonControlsScope();
    CommonControlsScope(const CommonControlsScope&) = delete;
    CommonControlsScope& operator=(const CommonControlsScope&) = delete;

private:
    ULONG_PTR m_cookie = 0;
    bool m_active = false;
};

} // namespace win
