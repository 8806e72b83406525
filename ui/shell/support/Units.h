#pragma once

#include <string>

/// "°C", "°F" or "K" for the actuator's unit codes 0 to 2; empty for any other.
std::wstring GetTemperatureUnitText(unsigned unitCode);

/// Converts between two units of length, area, volume, temperature, time, pressure or torque, named in either case.
/// A pair for which there is no conversion leaves the value as it is. What is converted from seconds to a unit that is
/// not smaller has two decimals.
double ConvertUnitValue(std::wstring_view from, std::wstring_view to, double value);
