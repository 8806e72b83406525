#pragma once

#include "ui/widgets/Widget.h"
#include "ui/widgets/drawing/Canvas.h"

/// A caption in one of the theme's typefaces. It breaks at line feeds and where it meets the border.
class CLabel : public CWidget {
public:
    void SetCaption(std::wstring_view caption) { SetText(caption); }
    void SetTypeface(Theme::Typeface typeface);
    void SetAlignment(Align align) { Update(m_style.align, align); }
    void SetTextColour(COLORREF colour) { Update(m_style.colour, colour); }
    /// A label is made with a background of its own, which stays whatever it lies on.
    static constexpr COLORREF kBackground = 0xF5F5F5;

    void SetBackgroundColour(COLORREF colour) { Update(m_background, colour); }
    /// Makes the window as large as its caption, now and whenever that changes.
    void SetAutoSize(bool autoSize);

private:
    void Paint(CCanvas& canvas) const override;
    void OnCreate() override { FitCaption(); }
    void OnCaptionChanged() override { FitCaption(); }
    void FitCaption();

    TextStyle m_style{.wraps = true};
    COLORREF m_background = kBackground;
    bool m_autoSize = false;
};
