#include "platform/window/GdiPlusSession.h"

#include "platform/com/Error.h"

#include <gdiplus.h>

namespace win {

GdiPlusSession::GdiPlusSession()
{
    const Gdiplus::GdiplusStartupInput input;
    if (Gdiplus::GdiplusStartup(&m_token, &input, nullptr) != Gdiplus::Ok) {
        throw com::Error(E_FAIL, L"GDI+ cannot be started");
    }
}

GdiPlusSession::~GdiPlusSession()
{
    Gdiplus::GdiplusShutdown(m_token);
}

} // namespace win
