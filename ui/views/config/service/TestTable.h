#pragma once

#include "interfaces/ParameterIds.h"

#include <span>

/// How the test view makes a value of what the user has typed.
enum class Writing { None, ChoicePosition, EngineeringValue, ImCall };
/// How it turns a parameter's value into text. A choice is listed by its number.
enum class Reading { Number, Choice, Bits, Floating, Text, NumberText };

/// One record of the device.
struct TestEntry {
    std::uint16_t index;
    /// What is asked for, and what is written.
    Param::Id parameter;
    Writing writing = Writing::None;
    /// When this has arrived, the record's lines are listed.
    Param::Id listingId = parameter;
};

/// One value in the listing of a record.
struct TestLine {
    std::uint16_t index;
    const wchar_t* label;
    Param::Id parameter;
    Reading reading;
};

std::span<const TestEntry> TestTable();
std::span<const TestLine> TestLines();
