#pragma once

#include "platform/com/Handles.h"
#include "platform/window/WindowHandle.h"

namespace win {

/// The device context of a window's client area, or of the screen without a window.
class ClientDc {
public:
    explicit ClientDc(HWND window) : m_window(window), m_dc(GetDC(window)) {}
    ClientDc(HWND window, DWORD flags) : m_window(window), m_dc(GetDCEx(window, nullptr, flags)) {}
    ~ClientDc() { ReleaseDC(m_window, m_dc); }
    ClientDc(const ClientDc&) = delete;
    ClientDc& operator=(const ClientDc&) = delete;

    operator HDC() const { return m_dc; }

private:
    HWND m_window;
    HDC m_dc;
};

/// The device context for answering WM_PAINT.
class PaintDc {
public:
    explicit PaintDc(HWND window) : m_window(window) { BeginPaint(window, &m_paint); }
    ~PaintDc() { EndPaint(m_window, &m_paint); }
    PaintDc(const PaintDc&) = delete;
    PaintDc& operator=(const PaintDc&) = delete;

    operator HDC() const { return m_paint.hdc; }

private:
    HWND m_window;
    PAINTSTRUCT m_paint{};
};

/// Keeps a font, pen, brush or bitmap selected into a device context.
class Selection {
public:
    Selection(HDC dc, HGDIOBJ object) : m_dc(dc), m_previous(SelectObject(dc, object)) {}
    ~Selection() { SelectObject(m_dc, m_previous); }
    Selection(const Selection&) = delete;
    Selection& operator=(const Selection&) = delete;

private:
    HDC m_dc;
    HGDIOBJ m_previous;
};

/// A device context in memory, drawing on a bitmap that stays the caller's.
class MemoryDc {
public:
    explicit MemoryDc(HBITMAP bitmap) : m_dc(CreateCompatibleDC(nullptr)) { SelectObject(m_dc.get(), bitmap); }

    operator HDC() const { return m_dc.get(); }

private:
    UniqueDC m_dc;
};

void Fill(HDC dc, const Box& box, COLORREF colour);
/// How well a text of one colour reads on the other, from 1 (not at all) to 21 (black on white).
double Contrast(COLORREF a, COLORREF b);
/// The least contrast at which a text reads well.
inline constexpr double kLegibleContrast = 4.5;
/// The system's colour of a text, on a background that is not the system's: where it reads worse there than on the
/// system's face of buttons, and not well, the colour that the background's owner chose takes its place.
COLORREF TextOfTheSystemOn(COLORREF background, COLORREF system, COLORREF chosen);
/// The size of one line of text.
SIZE MeasureText(std::wstring_view text, HFONT font);

} // namespace win
