#pragma once

#include <string>
#include <string_view>

#include <windows.h>
#include <ole2.h>

namespace com {

constexpr VARIANT_BOOL ToVariantBool(bool value) noexcept
{
    return value ? VARIANT_TRUE : VARIANT_FALSE;
}

/// Owns a VARIANT.
class Variant {
public:
    Variant() noexcept = default;
    explicit Variant(const VARIANT& value);
    explicit Variant(std::wstring_view text);
    explicit Variant(const wchar_t* text) : Variant(std::wstring_view(text ? text : L"")) {}
    explicit Variant(bool value) noexcept;
    explicit Variant(int value) noexcept;
    explicit Variant(long value) noexcept : Variant(static_cast<int>(value)) {}
    explicit Variant(double value) noexcept;
    explicit Variant(IUnknown* object) noexcept;
    explicit Variant(IDispatch* object) noexcept;
    Variant(const Variant& other) : Variant(other.m_value) {}
    Variant(Variant&& other) noexcept : m_value(other.Detach()) {}
    ~Variant() { VariantClear(&m_value); }

    Variant& operator=(Variant other) noexcept;

    const VARIANT& Get() const noexcept { return m_value; }
    VARTYPE Type() const noexcept { return V_VT(&m_value); }
    /// True for VT_EMPTY and VT_NULL.
    bool IsEmpty() const noexcept { return Type() == VT_EMPTY || Type() == VT_NULL; }

    /// Conversions by the rules of Automation, whatever the user's locale. They throw where there is none.
    Variant ConvertedTo(VARTYPE type) const;
    std::wstring ToText() const;
    long ToLong() const;
    bool ToBool() const;

    [[nodiscard]] VARIANT Detach() noexcept;
    /// The emptied value as an out argument.
    VARIANT* Put() noexcept;

private:
    VARIANT m_value{};
};

} // namespace com
