#pragma once

#include "interfaces/ValueType.h"

#include <string>

/// Writes a number with a parameter's printf format, which need not suit its type: an integer conversion truncates.
/// Without a format an integer is written in decimal, and a floating-point number with two decimals.
std::wstring FormatNumber(double value, std::wstring_view format, ValueType type);

/// Cuts off the fraction. What does not fit gives the nearest integer that does, and not-a-number gives 0.
std::int64_t TruncateToInteger(double value);
