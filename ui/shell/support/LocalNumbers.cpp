#include "ui/shell/support/LocalNumbers.h"

#include "platform/com/Bstr.h"
#include "platform/text/Numbers.h"
#include "ui/widgets/drawing/Scale.h"

#include <cmath>

std::optional<double> TextToDouble(std::wstring_view text)
{
    // As the setpoint box reads it. The system's own conversion skips separators of thousands, takes a sign behind
    // the digits or brackets around them, and so finds a number in "12,5", "1,0,0" or "(50)" that nobody wrote.
    return ReadNumber(text);
}

std::optional<std::uint16_t> TextToUShort(std::wstring_view text)
{
    return text::TryParseInteger<std::uint16_t>(text);
}

std::optional<std::uint8_t> TextToUChar(std::wstring_view text)
{
    return text::TryParseInteger<std::uint8_t>(text);
}

double GetControlDouble(win::WindowHandle window)
{
    return TextToDouble(window.Text()).value_or(0);
}

std::uint16_t GetControlUShort(win::WindowHandle window)
{
    return TextToUShort(window.Text()).value_or(0);
}

// The system's conversion writes the point as the user's decimal separator even where that could not be read back,
// such as an empty one: 12.5 would become "125". These write the separator that the numbers are read with.

std::wstring DoubleToText(double value)
{
    com::Bstr text;
    VarBstrFromR8(value, LOCALE_INVARIANT, LOCALE_NOUSEROVERRIDE, text.Put());
    return Localised(text.Text());
}

std::wstring FloatToText(float value)
{
    com::Bstr text;
    VarBstrFromR4(value, LOCALE_INVARIANT, LOCALE_NOUSEROVERRIDE, text.Put());
    return Localised(text.Text());
}

std::wstring DoubleToText(double value, int decimals)
{
    return DoubleToText(RoundToDecimals(value, decimals));
}

double RoundToDecimals(double value, int decimals)
{
    double scale = 1;
    for (int digit = 0; digit < decimals; ++digit) {
        scale *= 10;
    }
    // Adding zero turns the -0 of a small negative value into 0.
    const double cut = std::trunc(scale * value) / scale + 0.0;
    return scale * (value - cut) * 10 >= 5 ? cut + 1 / scale : cut;
}
