/*
 * Defines the codes for the types of parameter values, sorts them into families and translates
 * them to and from the names used in parameter descriptions. The family tests compare against the
 * first and last code of a family, so they depend on the order of the enumerators. Both
 * translations search the same table, kValueTypeNames, which keeps the two directions consistent.
 * A new type therefore needs a code inside its family's range and a row in the table.
 */
#pragma once

#include <cstdint>
#include <string_view>

/// The type of a parameter's value. The codes are grouped, so that a family is a range of them.
enum class ValueType : std::int32_t {
    Unknown = 0,
    UInt8 = 10,
    UInt16,
    UInt24,
    UInt32,
    UInt40,
    UInt48,
    UInt56,
    UInt64,
    // Follows UInt64, 17, without a gap, so the unsigned family cannot grow at its end without
    // taking this code. Enumerators without a number count on from the one before, which makes
    // Int32 21; inserting one in the middle would shift those after it.
    Int8 = 18,
    Int16,
    Int24,
    Int32,
    Int40,
    Int48,
    Int56,
    Int64,
    Index8 = 40,
    Index16,
    Index24,
    Index32,
    Float = 50,
    Double,
    Enum8 = 60,
    Enum16,
    Enum24,
    Enum32,
    BitEnum8 = 70,
    BitEnum16,
    BitEnum24,
    BitEnum32,
    PackedAscii = 80,
    Ascii,
    BitString,
    OctetString,
    Date = 90,
    Time,
    CustomDate,
    FFVisible = 100,
    FFTimeValue,
    FFDateAndTime,
    FFDuration,
    FFValueArray,
    Boolean = 110,
};

// An index or enum type does not count as unsigned: Index16 is 41, outside 10 to 17.
constexpr bool IsUnsignedType(ValueType type)
{
    return type >= ValueType::UInt8 && type <= ValueType::UInt64;
}

constexpr bool IsSignedType(ValueType type)
{
    return type >= ValueType::Int8 && type <= ValueType::Int64;
}

constexpr bool IsIndexType(ValueType type)
{
    return type >= ValueType::Index8 && type <= ValueType::Index32;
}

constexpr bool IsFloatingPointType(ValueType type)
{
    return type == ValueType::Float || type == ValueType::Double;
}

constexpr bool IsEnumType(ValueType type)
{
    return type >= ValueType::Enum8 && type <= ValueType::Enum32;
}

constexpr bool IsBitEnumType(ValueType type)
{
    return type >= ValueType::BitEnum8 && type <= ValueType::BitEnum32;
}

// Covers 80 to 83, so bit and octet strings count as well, while FFVisible, 100, does not.
constexpr bool IsStringType(ValueType type)
{
    return type >= ValueType::PackedAscii && type <= ValueType::OctetString;
}

/// A value type and the name under which parameter descriptions carry it.
struct ValueTypeName {
    ValueType type;
    std::wstring_view name;
};

// Unknown has no row, and both lookups fall back for it.
inline constexpr ValueTypeName kValueTypeNames[] = {
    {ValueType::UInt8, L"EUInt8"},
    {ValueType::UInt16, L"EUInt16"},
    {ValueType::UInt24, L"EUInt24"},
    {ValueType::UInt32, L"EUInt32"},
    {ValueType::UInt40, L"EUInt40"},
    {ValueType::UInt48, L"EUInt48"},
    {ValueType::UInt56, L"EUInt56"},
    {ValueType::UInt64, L"EUInt64"},
    {ValueType::Int8, L"EInt8"},
    {ValueType::Int16, L"EInt16"},
    {ValueType::Int24, L"EInt24"},
    {ValueType::Int32, L"EInt32"},
    {ValueType::Int40, L"EInt40"},
    {ValueType::Int48, L"EInt48"},
    {ValueType::Int56, L"EInt56"},
    {ValueType::Int64, L"EInt64"},
    {ValueType::Index8, L"EIndex8"},
    {ValueType::Index16, L"EIndex16"},
    {ValueType::Index24, L"EIndex24"},
    {ValueType::Index32, L"EIndex32"},
    {ValueType::Float, L"EFloat"},
    {ValueType::Double, L"EDouble"},
    {ValueType::Enum8, L"EEnum8"},
    {ValueType::Enum16, L"EEnum16"},
    {ValueType::Enum24, L"EEnum24"},
    {ValueType::Enum32, L"EEnum32"},
    {ValueType::BitEnum8, L"EBitEnum8"},
    {ValueType::BitEnum16, L"EBitEnum16"},
    {ValueType::BitEnum24, L"EBitEnum24"},
    {ValueType::BitEnum32, L"EBitEnum32"},
    {ValueType::PackedAscii, L"EPackedAscii"},
    {ValueType::Ascii, L"EAscii"},
    {ValueType::BitString, L"EBitString"},
    {ValueType::OctetString, L"EOctetString"},
    {ValueType::Date, L"EDate"},
    {ValueType::Time, L"ETime"},
    {ValueType::CustomDate, L"ECustomDate"},
    {ValueType::FFVisible, L"EFFVisible"},
    {ValueType::FFTimeValue, L"EFFTimeValue"},
    {ValueType::FFDateAndTime, L"EFFDateAndTime"},
    {ValueType::FFDuration, L"EFFDuration"},
    {ValueType::FFValueArray, L"EFFValueArray"},
    {ValueType::Boolean, L"EBoolean"},
};

// The returned view points at a string literal, so it stays valid for the whole run of the
// program.
constexpr std::wstring_view EValueTypeToString(ValueType type)
{
    for (const auto& row : kValueTypeNames) {
        if (row.type == type) {
            return row.name;
        }
    }
    // Also reached by a number without an enumerator, such as 30. Translating this name back
    // yields Unknown, so the original code is lost.
    return L"EUnknownValueType";
}

// The match is exact, including case and the leading E: L"EInt16" gives 19, but L"Int16" gives
// Unknown.
constexpr ValueType StringToEValueType(std::wstring_view name)
{
    for (const auto& row : kValueTypeNames) {
        if (row.name == name) {
            return row.type;
        }
    }
    return ValueType::Unknown;
}
