#pragma once

#include "platform/window/WindowHandle.h"

#include <cstdint>
#include <optional>
#include <string>

// Numbers as the user reads and types them, with the decimal separator of the user's locale where it can be told from
// the rest of a number (see DecimalSeparator). Such a text must never go to the DTM or into a file: see
// ui/toolkit/utilities/Conversions.h for those.

/// Decimal digits with that decimal separator, a sign in front and an exponent: nothing else, and nothing that a double
/// cannot hold.
std::optional<double> TextToDouble(std::wstring_view text);
/// Decimal digits alone, after any white space: a whole number that fits, never one rounded from a fraction or read
/// past a separator of thousands, since these choose what is sent to the actuator.
std::optional<std::uint16_t> TextToUShort(std::wstring_view text);
std::optional<std::uint8_t> TextToUChar(std::wstring_view text);

/// The number in a window; 0 when its text is none.
double GetControlDouble(win::WindowHandle window);
std::uint16_t GetControlUShort(win::WindowHandle window);

/// With as many digits as the type is good for.
std::wstring DoubleToText(double value);
std::wstring FloatToText(float value);
/// Rounded by RoundToDecimals, without trailing zeros.
std::wstring DoubleToText(double value, int decimals);

/// Rounds a positive value half up, as far as binary fractions let it, and cuts a negative one off.
double RoundToDecimals(double value, int decimals);
