#pragma once

#include "dtm/DeviceModel/parameters/PrimitiveParameter.h"
#include "interfaces/ParameterIds.h"
#include "interfaces/ValueType.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace Catalogue {

/// A text key that can be put together at compile time, as the keys of a family of parameters are.
class CKey {
public:
    constexpr CKey(const wchar_t* text = L"") : m_pieces{text} {}

    constexpr CKey operator+(const wchar_t* piece) const
    {
        CKey longer = *this;
        longer.m_pieces.at(longer.m_count++) = piece;
        return longer;
    }

    std::wstring Text() const
    {
        std::wstring text;
        for (const wchar_t* piece : std::span{m_pieces}.first(m_count)) {
            text += piece;
        }
        return text;
    }

private:
    std::array<const wchar_t*, 4> m_pieces;
    std::size_t m_count = 1;
};

/// One value of an enumeration, or one mask of a bit enumeration.
struct Entry {
    std::uint32_t value;
    const wchar_t* text;
};

/// The valid values of a number, in the units of the device.
struct Limits {
    double minimum;
    double maximum;
    double scale;
};

enum class Kind { Number, Text, Choice, Bits, Array };

/// Everything the catalogue says about one parameter. A row starts as one of the five kinds below and is refined by
/// the functions here, each of which gives a changed copy.
struct ParameterRow {
    Kind kind{};
    Param::Id id{};
    CKey name{};
    ValueType type{};
    std::span<const Entry> entries{};
    std::uint32_t length{}; ///< The characters of a text, the elements of an array.
    Param::Id element{};    ///< The parameter that gives the elements of an array their size.
    std::optional<Limits> limits{};
    std::optional<double> defaultValue{};
    bool startsAtDefault = true;
    const wchar_t* format{};
    CKey label{};
    CKey help{};
    ParameterHandling handling = ParameterHandling::ReadWrite;
    ParameterCategory category = ParameterCategory::None;

private:
    // Before its callers: clang evaluates them in constant expressions only then.
    template <typename Field, typename Value>
    constexpr ParameterRow With(Field ParameterRow::*field, Value value) const
    {
        ParameterRow row = *this;
        row.*field = Field{value};
        return row;
    }

public:
    constexpr ParameterRow Range(double minimum, double maximum, double scale = 1) const
    {
        return With(&ParameterRow::limits, Limits{minimum, maximum, scale});
    }
    constexpr ParameterRow Default(double value) const { return With(&ParameterRow::defaultValue, value); }
    /// The parameter holds 0, whatever its default, until a value is read from the device or entered.
    constexpr ParameterRow StartsAtZero() const { return With(&ParameterRow::startsAtDefault, false); }
    constexpr ParameterRow Format(const wchar_t* text) const { return With(&ParameterRow::format, text); }

    constexpr ParameterRow Label(CKey key) const { return With(&ParameterRow::label, key); }
    constexpr ParameterRow Help(CKey key) const { return With(&ParameterRow::help, key); }
    /// The help key is the name key followed by "_help".
    constexpr ParameterRow Help() const { return Help(name + L"_help"); }
    /// The help key is the name key itself.
    constexpr ParameterRow HelpIsName() const { return Help(name); }
    /// The label key, and the same followed by "_help" as the help key.
    constexpr ParameterRow Texts(CKey key) const { return Label(key).Help(key + L"_help"); }
    constexpr ParameterRow Texts() const { return Texts(name); }

    constexpr ParameterRow ReadOnly() const { return With(&ParameterRow::handling, ParameterHandling::Read); }
    constexpr ParameterRow WriteOnly() const { return With(&ParameterRow::handling, ParameterHandling::Write); }
    /// A process value that the actuator sends to the master.
    constexpr ParameterRow Input() const { return With(&ParameterRow::category, ParameterCategory::Input).ReadOnly(); }
    /// A process value that the master sends to the actuator.
    constexpr ParameterRow Output() const { return With(&ParameterRow::category, ParameterCategory::Output); }
};

constexpr ParameterRow Number(Param::Id id, CKey name, ValueType type)
{
    return {.kind = Kind::Number, .id = id, .name = name, .type = type};
}

constexpr ParameterRow Text(Param::Id id, CKey name, std::uint32_t length)
{
    return {.kind = Kind::Text, .id = id, .name = name, .type = ValueType::Ascii, .length = length};
}

constexpr ParameterRow Choice(Param::Id id, CKey name, std::span<const Entry> entries,
                              ValueType type = ValueType::Enum8)
{
    return {.kind = Kind::Choice, .id = id, .name = name, .type = type, .entries = entries};
}

constexpr ParameterRow Bits(Param::Id id, CKey name, std::span<const Entry> entries, ValueType type)
{
    return {.kind = Kind::Bits, .id = id, .name = name, .type = type, .entries = entries};
}

constexpr ParameterRow Array(Param::Id id, CKey name, Param::Id element, std::uint32_t length)
{
    return {.kind = Kind::Array,
            .id = id,
            .name = name,
            .type = ValueType::FFValueArray,
            .length = length,
            .element = element};
}

} // namespace Catalogue
