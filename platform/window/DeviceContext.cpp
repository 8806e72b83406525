#include "platform/window/DeviceContext.h"

#include <algorithm>
#include <cmath>

namespace win {

namespace {

/// Of the light that the screen gives off, which follows the sRGB curve, not the values of the colour.
double Luminance(COLORREF colour)
{
    const auto linear = [](BYTE value) {
        constexpr double kKnee = 0.04045;
        const double share = value / 255.0;
        return share <= kKnee ? share / 12.92 : std::pow((share + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(GetRValue(colour)) + 0.7152 * linear(GetGValue(colour)) + 0.0722 * linear(GetBValue(colour));
}

} // namespace

void Fill(HDC dc, const Box& box, COLORREF colour)
{
    const RECT rect = box.Rect();
    SetDCBrushColor(dc, colour);
    FillRect(dc, &rect, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
}

double Contrast(COLORREF a, COLORREF b)
{
    constexpr double kFlare = 0.05;
    // By value: the pair of two arguments would refer to the temporaries, which end with this statement.
    const auto [darker, lighter] = std::minmax({Luminance(a), Luminance(b)});
    return (lighter + kFlare) / (darker + kFlare);
}

COLORREF TextOfTheSystemOn(COLORREF background, COLORREF system, COLORREF chosen)
{
    const double legible = std::min(Contrast(system, GetSysColor(COLOR_BTNFACE)), kLegibleContrast);
    return Contrast(system, background) < legible ? chosen : system;
}

SIZE MeasureText(std::wstring_view text, HFONT font)
{
    const ClientDc screen(nullptr);
    const Selection selection(screen, font);
    SIZE size{};
    GetTextExtentPoint32W(screen, text.data(), static_cast<int>(text.size()), &size);
    return size;
}

} // namespace win
