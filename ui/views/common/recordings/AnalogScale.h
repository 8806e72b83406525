#pragma once

#include <iterator>

/// One of the ranges in which the actuator gives positions and torques.
struct AnalogScale {
    /// The value of a valve that is fully open.
    double fullScale;
    /// Titles an axis; null for percent, which every plot words in its own way.
    const wchar_t* titleKey;

    constexpr bool IsPercent() const { return !titleKey; }
};

inline constexpr AnalogScale kAnalogScales[] = {
    {100, nullptr},
    {255, L"ANALOGLBL_ZEROTO255"},
    {4095, L"ANALOGLBL_ZEROTO4095"},
};

inline constexpr const AnalogScale& kPercentScale = kAnalogScales[0];

/// The same valve position in another scale.
constexpr double Rescale(double value, const AnalogScale& from, const AnalogScale& to)
{
    return &from == &to ? value : value / from.fullScale * to.fullScale;
}

/// By its position among the choices of the parameter, which is also how files name it. Null when there is none.
constexpr const AnalogScale* FindAnalogScale(int index)
{
    return index >= 0 && index < std::ssize(kAnalogScales) ? &kAnalogScales[index] : nullptr;
}
