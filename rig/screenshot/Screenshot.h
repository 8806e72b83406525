#pragma once

#include "platform/window/WindowHandle.h"

#include <filesystem>
#include <vector>

namespace rig {

/// What a window shows, with its children and its scroll bars. The window must be visible and on the screen.
class Screenshot {
public:
    explicit Screenshot(HWND window);

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    COLORREF At(POINT point) const;
    /// How many pixels have exactly this colour.
    size_t Count(COLORREF colour) const;

    /// Throws when the file cannot be written.
    void SavePng(const std::filesystem::path& path) const;

    bool operator==(const Screenshot&) const = default;

private:
    int m_width;
    int m_height;
    /// Row by row from the top, as 0x00RRGGBB.
    std::vector<DWORD> m_pixels;
};

} // namespace rig
