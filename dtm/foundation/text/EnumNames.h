#pragma once

#include <string>
#include <string_view>

/// A row in the table of an enumeration's names.
template <class Enum>
struct EnumName {
    Enum value;
    std::wstring_view name;
};

/// Empty for a value that the table lacks.
template <class Enum, std::size_t Size>
std::wstring NameOf(const EnumName<Enum> (&table)[Size], Enum value)
{
    for (const EnumName<Enum>& row : table) {
        if (row.value == value) {
            return std::wstring(row.name);
        }
    }
    return {};
}

template <class Enum, std::size_t Size>
std::wstring NameOf(const EnumName<Enum> (&table)[Size], Enum value, Enum fallback)
{
    const std::wstring name = NameOf(table, value);
    return name.empty() ? NameOf(table, fallback) : name;
}

/// The first row's value for a name that the table lacks.
template <class Enum, std::size_t Size>
Enum ValueOf(const EnumName<Enum> (&table)[Size], std::wstring_view name)
{
    for (const EnumName<Enum>& row : table) {
        if (row.name == name) {
            return row.value;
        }
    }
    return table[0].value;
}
