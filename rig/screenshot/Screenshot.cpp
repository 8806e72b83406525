#include "rig/screenshot/Screenshot.h"

#include "platform/com/Error.h"
#include "platform/window/DeviceContext.h"
#include "platform/window/GdiPlusSession.h"

#include <algorithm>

#include <gdiplus.h>

namespace rig {

namespace {

constexpr CLSID kPngEncoder{0x557CF406, 0x1A04, 0x11D3, {0x9A, 0x73, 0x00, 0x00, 0xF8, 0x1E, 0xF3, 0x2E}};
constexpr DWORD kColourBits = 0x00FFFFFF;

/// A pixel to a COLORREF, and back.
DWORD SwapRedAndBlue(DWORD value)
{
    return RGB(GetBValue(value), GetGValue(value), GetRValue(value));
}

} // namespace

Screenshot::Screenshot(HWND window)
{
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    const win::Box bounds = win::WindowHandle(window).ScreenBounds();
    m_width = bounds.width;
    m_height = bounds.height;

    BITMAPINFO format{};
    format.bmiHeader = {sizeof format.bmiHeader, m_width, -m_height, 1, sizeof(DWORD) * CHAR_BIT, BI_RGB};
    void* bits = nullptr;
    const win::UniqueBitmap bitmap(CreateDIBSection(nullptr, &format, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!bitmap) {
        throw com::Error(E_FAIL, L"The window has no area");
    }
    BitBlt(win::MemoryDc(bitmap.get()), 0, 0, m_width, m_height, win::ClientDc(window, DCX_CACHE | DCX_WINDOW), 0, 0,
           SRCCOPY);
    GdiFlush();

    m_pixels.resize(static_cast<size_t>(m_width) * m_height);
    const auto* first = static_cast<const DWORD*>(bits);
    std::transform(first, first + m_pixels.size(), m_pixels.begin(), [](DWORD pixel) { return pixel & kColourBits; });
}

COLORREF Screenshot::At(POINT point) const
{
    return SwapRedAndBlue(m_pixels.at(static_cast<size_t>(point.y) * m_width + point.x));
}

size_t Screenshot::Count(COLORREF colour) const
{
    return static_cast<size_t>(std::ranges::count(m_pixels, SwapRedAndBlue(colour)));
}

void Screenshot::SavePng(const std::filesystem::path& path) const
{
    const win::GdiPlusSession session;
    std::vector<DWORD> pixels = m_pixels;
    Gdiplus::Bitmap image(m_width, m_height, m_width * static_cast<int>(sizeof(DWORD)), PixelFormat32bppRGB,
                          reinterpret_cast<BYTE*>(pixels.data()));
    if (image.Save(path.c_str(), &kPngEncoder, nullptr) != Gdiplus::Ok) {
        throw com::Error(E_FAIL, L"Cannot write " + path.wstring());
    }
}

} // namespace rig
