#pragma once

#include <optional>
#include <string>
#include <vector>

/// The values from one number to another.
struct Range {
    double minimum = 0;
    double maximum = 0;

    constexpr double Span() const { return maximum - minimum; }
    constexpr bool Contains(double value) const { return value >= minimum && value <= maximum; }
    /// The value that lies `share` of the way up.
    constexpr double At(double share) const { return minimum + share * Span(); }
    /// The reverse, held between 0 and 1; 0 in an empty range and for what is no number.
    double ShareOf(double value) const;
    /// With the same middle.
    constexpr Range Scaled(double factor) const { return {At((1 - factor) / 2), At((1 + factor) / 2)}; }
    Range Including(const Range& other) const;
    constexpr bool operator==(const Range&) const = default;
};

/// A labelled mark on a scale.
struct Tick {
    double value;
    std::wstring label;
};

/// The smallest of 1, 2 and 5 times a power of ten that cuts the span into no more than so many steps.
double RoundStep(double span, int steps);
/// The multiples of the round step within the range; none when it is empty or not finite.
std::vector<Tick> RoundTicks(const Range& range, int steps);

/// The user's decimal separator, unless it could not be told from the rest of a number: one that is empty, or that has
/// a digit, a sign, a point, an exponent's letter or a blank, is taken as the point. Numbers are shown and read with
/// this one.
std::wstring DecimalSeparator();
/// A number written with the point, with that separator in its place, and never as a negative zero.
std::wstring Localised(std::wstring number);

/// With the decimal separator, and never as a negative zero.
std::wstring ShowNumber(double value, int decimals);
/// The same with as many decimals as six significant digits need.
std::wstring ShowNumber(double value);
/// What the user typed, if all of it is a number.
std::optional<double> ReadNumber(std::wstring_view typed);
