#pragma once

#include <windows.h>

namespace win {

/// Keeps GDI+ running. It must not be started or stopped while the DLL is loaded or unloaded, so every object that
/// uses it holds one of these, as its first member.
class GdiPlusSession {
public:
    GdiPlusSession();
    ~GdiPlusSession();
    GdiPlusSession(const GdiPlusSession&) = delete;
    GdiPlusSession& operator=(const GdiPlusSession&) = delete;

private:
    ULONG_PTR m_token = 0;
};

} // namespace win
