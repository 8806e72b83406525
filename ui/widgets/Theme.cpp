#include "ui/widgets/Theme.h"

#include "platform/com/Handles.h"
#include "platform/text/Format.h"

#include <algorithm>
#include <cmath>

namespace Theme {

namespace {

constexpr std::pair<COLORREF, const wchar_t*> kColourNames[] = {
    {kAlarm, L"red"},
    {kHealthy, L"green"},
    {kWarning, L"yellow"},
    {kInactive, L"dark green"},
    {kNoValue, L"dark grey"},
    {kNotAvailable, L"light grey"},
    {kNotApplicable, L"pale grey"},
    {kNotGiven, L"grey"},
    {kButtonFace, L"button face"},
};

win::UniqueFont MakeFont(int pixels, int weight)
{
    return win::UniqueFont(CreateFontW(-pixels, 0, 0, 0, weight, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_TT_PRECIS,
                                       CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY, FF_SWISS, L"Arial"));
}

} // namespace

HFONT Font(Typeface typeface)
{
    // In the order of Typeface.
    static const win::UniqueFont fonts[] = {MakeFont(11, FW_NORMAL), MakeFont(12, FW_NORMAL), MakeFont(12, FW_BOLD),
                                            MakeFont(14, FW_BOLD), MakeFont(18, FW_BOLD)};
    return fonts[static_cast<size_t>(typeface)].get();
}

win::DialogLook DialogLook()
{
    return {Font(), kPage, kText, kGaugeFill, kRule};
}

COLORREF Ink(COLORREF colour)
{
    return colour & kSystemColour ? GetSysColor(static_cast<int>(colour & ~kSystemColour)) : colour;
}

COLORREF Blend(COLORREF from, COLORREF to, double share)
{
    const auto mix = [share](BYTE a, BYTE b) { return static_cast<BYTE>(std::lround(std::lerp(a, b, share))); };
    return RGB(mix(GetRValue(from), GetRValue(to)), mix(GetGValue(from), GetGValue(to)),
               mix(GetBValue(from), GetBValue(to)));
}

double Luma(COLORREF colour)
{
    return 0.299 * GetRValue(colour) + 0.587 * GetGValue(colour) + 0.114 * GetBValue(colour);
}

COLORREF TextOn(COLORREF background)
{
    for (const COLORREF text : {kText, kSurface}) {
        if (Contrast(text, background) >= kLegibleContrast) {
            return text;
        }
    }
    return Contrast(kBlack, background) > Contrast(kSurface, background) ? kBlack : kSurface;
}

std::wstring NameOf(COLORREF colour)
{
    for (const auto& [named, name] : kColourNames) {
        if (named == colour) {
            return name;
        }
    }
    return text::Format(L"#%02X%02X%02X", GetRValue(colour), GetGValue(colour), GetBValue(colour));
}

std::wstring WithColourName(const std::wstring& text, std::optional<COLORREF> colour)
{
    return colour ? text + (text.empty() ? L"(" : L" (") + NameOf(*colour) + L')' : text;
}

} // namespace Theme
