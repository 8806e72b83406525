#include "platform/xml/Msxml.h"

#include <algorithm>

namespace xml {
namespace {

bool CanStartName(wchar_t character)
{
    constexpr wchar_t kFirstAccentedLetter = 0xC0;
    return (character >= L'a' && character <= L'z') || (character >= L'A' && character <= L'Z') || character == L'_' ||
           character >= kFirstAccentedLetter;
}

bool CanContinueName(wchar_t character)
{
    return CanStartName(character) || std::wstring_view(L"0123456789-.:").find(character) != std::wstring_view::npos;
}

} // namespace

std::wstring_view PrefixOf(std::wstring_view name)
{
    const std::size_t colon = name.find(L':');
    return name.substr(0, colon == name.npos ? 0 : colon);
}

std::optional<std::wstring_view> DeclaredPrefix(std::wstring_view attributeName)
{
    constexpr std::wstring_view kDeclaration = L"xmlns:";
    if (attributeName.starts_with(kDeclaration)) {
        return attributeName.substr(kDeclaration.size());
    }
    return attributeName == L"xmlns" ? std::optional<std::wstring_view>(L"") : std::nullopt;
}

void CheckName(std::wstring_view name)
{
    if (name.empty() || !CanStartName(name.front()) || !std::ranges::all_of(name, CanContinueName)) {
        throw com::Error(E_INVALIDARG, L"Not an XML name: " + std::wstring(name));
    }
}

} // namespace xml
