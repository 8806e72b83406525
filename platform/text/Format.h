#pragma once

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

namespace text {

/// One argument of Format, which remembers its type.
class FormatArgument {
public:
    struct Integer {
        std::uint64_t bits; ///< Sign-extended.
        bool isSigned;
        std::size_t size;
    };
    using Value = std::variant<Integer, double, std::wstring_view>;

    template <std::integral T>
    FormatArgument(T value) : m_value(Integer{static_cast<std::uint64_t>(value), std::is_signed_v<T>, sizeof(T)})
    {
    }

    template <class T>
    requires std::is_enum_v<T> FormatArgument(T value) : FormatArgument(static_cast<std::underlying_type_t<T>>(value))
    {
    }

    FormatArgument(double value) : m_value(value) {}
    FormatArgument(std::wstring_view value) : m_value(value) {}
    FormatArgument(const std::wstring& value) : m_value(std::wstring_view(value)) {}
    FormatArgument(const wchar_t* value) : m_value(std::wstring_view(value ? value : L"")) {}

    const Value& Get() const { return m_value; }

private:
    Value m_value;
};

std::wstring FormatList(std::wstring_view pattern, std::initializer_list<FormatArgument> arguments);

/// printf for wide texts, without the locale and without trust in the pattern, which may come from a language file.
///
/// It knows the flags "-+ 0#", width, precision and the conversions d i u x X o c s S f e E g G. Size prefixes
/// (h, l, ll, I64...) are skipped, as the argument knows its size. An argument that does not suit its conversion is
/// written in its own natural form; a conversion that is unknown or has no argument stays as it is.
template <class... Arguments>
std::wstring Format(std::wstring_view pattern, const Arguments&... arguments)
{
    return FormatList(pattern, {FormatArgument(arguments)...});
}

} // namespace text
