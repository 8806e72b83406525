#pragma once

#include <new>
#include <string>
#include <string_view>
#include <utility>

#include <windows.h>
#include <ole2.h>

namespace com {

/// The characters of a BSTR that somebody else owns. A null BSTR is the empty text.
inline std::wstring_view View(BSTR text) noexcept
{
    return text ? std::wstring_view(text, SysStringLen(text)) : std::wstring_view(L"");
}

/// A copy of those characters.
inline std::wstring Text(BSTR text)
{
    return std::wstring(View(text));
}

/// Owns a BSTR.
class Bstr {
public:
    Bstr() noexcept = default;
    explicit Bstr(std::wstring_view text) : m_text(SysAllocStringLen(text.data(), static_cast<UINT>(text.size())))
    {
        if (!m_text) {
            throw std::bad_alloc();
        }
    }
    Bstr(Bstr&& other) noexcept : m_text(other.Detach()) {}
    ~Bstr() { SysFreeString(m_text); }

    Bstr& operator=(Bstr other) noexcept
    {
        std::swap(m_text, other.m_text);
        return *this;
    }

    BSTR Get() const noexcept { return m_text; }
    std::wstring_view View() const noexcept { return com::View(m_text); }
    std::wstring Text() const { return com::Text(m_text); }

    /// Hands the text to a caller: `com::Out(result) = com::Bstr(text).Detach();`
    [[nodiscard]] BSTR Detach() noexcept { return std::exchange(m_text, nullptr); }

    /// The emptied text as an out argument.
    BSTR* Put() noexcept
    {
        SysFreeString(Detach());
        return &m_text;
    }

private:
    BSTR m_text = nullptr;
};

} // namespace com
