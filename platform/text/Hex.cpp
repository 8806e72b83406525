#include "platform/text/Hex.h"

#include "platform/text/Numbers.h"

namespace text {

std::wstring ToHex(std::span<const std::uint8_t> bytes)
{
    constexpr std::wstring_view kDigits = L"0123456789ABCDEF";
    std::wstring text;
    text.reserve(2 * bytes.size());
    for (const std::uint8_t byte : bytes) {
        text += kDigits[byte / kHexadecimal];
        text += kDigits[byte % kHexadecimal];
    }
    return text;
}

std::optional<std::vector<std::uint8_t>> FromHex(std::wstring_view text)
{
    if (text.size() % 2 != 0 || text.find_first_not_of(L"0123456789ABCDEFabcdef") != text.npos) {
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes;
    bytes.reserve(text.size() / 2);
    for (; !text.empty(); text.remove_prefix(2)) {
        bytes.push_back(ParseInteger<std::uint8_t>(text.substr(0, 2), kHexadecimal));
    }
    return bytes;
}

} // namespace text
