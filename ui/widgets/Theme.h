#pragma once

#include "platform/window/DeviceContext.h"
#include "platform/window/Dialog.h"

/// The fonts, spacing and colours of the whole product: calm greys, with colour kept for states.
namespace Theme {

enum class Typeface { Small, Body, Strong, Value, Title };

/// The font lives as long as the module.
HFONT Font(Typeface typeface = Typeface::Body);
win::DialogLook DialogLook();

// Spacing, in pixels.
inline constexpr int kMargin = 12;      ///< between the edge of a view or group and what it holds
inline constexpr int kGap = 8;          ///< between neighbours
inline constexpr int kFieldHeight = 22; ///< of a label, field, check box or LED
inline constexpr int kRowPitch = 28;    ///< from one row of fields to the next
inline constexpr int kButtonWidth = 104;
inline constexpr int kButtonHeight = 28;
inline constexpr int kGroupHeader = 26;                  ///< the title band of a group
inline constexpr int kGroupTop = kGroupHeader + kMargin; ///< from the top of a group to its first row
inline constexpr int kIconSize = 16;
inline constexpr int kCornerRadius = 4;

// Surfaces and ink.
inline constexpr COLORREF kPage = RGB(245, 245, 245);
inline constexpr COLORREF kSurface = RGB(255, 255, 255);
inline constexpr COLORREF kHeader = RGB(229, 233, 238);
inline constexpr COLORREF kBorder = RGB(198, 204, 212);
inline constexpr COLORREF kRule = RGB(228, 231, 236);
inline constexpr COLORREF kText = RGB(32, 39, 48);
inline constexpr COLORREF kMutedText = RGB(98, 108, 121);
inline constexpr COLORREF kDisabledText = RGB(160, 166, 174);
inline constexpr COLORREF kAccent = RGB(47, 111, 193);
inline constexpr COLORREF kAccentTint = RGB(219, 231, 247);
/// What fills a gauge or a progress bar up to its value: a measurement, not a state.
inline constexpr COLORREF kGaugeFill = RGB(106, 112, 120);
inline constexpr COLORREF kBlack = RGB(0, 0, 0); ///< of read-outs
inline constexpr COLORREF kReadoutDigits = RGB(240, 246, 255);
/// Of a warning written on the page.
inline constexpr COLORREF kAlertText = RGB(190, 32, 32);
/// A colour of the system's scheme is given as its index for GetSysColor, with the top bit set.
inline constexpr COLORREF kSystemColour = 0x80000000;
inline constexpr COLORREF kButtonFace = kSystemColour | COLOR_BTNFACE;

// States.
inline constexpr COLORREF kAlarm = 0x0A0AFF;
inline constexpr COLORREF kHealthy = 0x00FF00;
inline constexpr COLORREF kWarning = 0x00FFFF;
inline constexpr COLORREF kInactive = 0x003300;
inline constexpr COLORREF kNoValue = 0x696969;
inline constexpr COLORREF kNotAvailable = 0xC0C0C0;
inline constexpr COLORREF kNotApplicable = 0xE0E0E0;
inline constexpr COLORREF kNotGiven = 0x808080;

/// The colour in which widgets paint a colour that they are given: a colour of the system's scheme is the one that the
/// system has now, and any other is painted as it is.
COLORREF Ink(COLORREF colour);
/// `share` of the way, from 0 to 1, from one colour to the other.
COLORREF Blend(COLORREF from, COLORREF to, double share);
/// How light a colour looks, from 0 to 255.
double Luma(COLORREF colour);
using win::Contrast;
using win::kLegibleContrast;
/// The theme's dark text or white, whichever reads well on the background; on a middle tone, such as a pure red, where
/// neither does, black.
COLORREF TextOn(COLORREF background);
/// "red", "dark green" and so on for the colours of states, and "#RRGGBB" for any other.
std::wstring NameOf(COLORREF colour);
/// "Valve Jam (red)"; without a colour, the text alone.
std::wstring WithColourName(const std::wstring& text, std::optional<COLORREF> colour);

} // namespace Theme
