/*
 * Turns sound test input into damaged input by random changes. Text passes its string through
 * Damage, which has a piece finder pick a place and then replaces that piece; Binary overwrites
 * bytes where they stand, and Digits swaps digits or hands over to Text. The draws all come from
 * the one m_random, so a result depends on the seed and on the earlier calls.
 */
#include "tests/support/Mutator.h"

#include "platform/text/Encoding.h"

#include <cctype>
#include <cstring>

namespace {

const std::string kHostileValues[] = {
    // At the edges of the number types.
    "0", "1", "-1", "2", "127", "255", "256", "65535", "65536", "2147483647", "-2147483648", "4294967295", "4294967296",
    "99999999999999999999999", "0xFFFFFFFF", "1e38", "1e308", "-1e308", "1e-320", "nan", "inf", "-inf",
    // With a meaning in a format string, a query, a path or a document.
    "", " ", "1,5", "%s%n%s", "&apos;&quot;", "]|//*[(", "..\\..", "&#0;", "\xE2\x82\xAC", std::string(3000, '9'),
    std::string(3000, 'A')};

constexpr std::uint32_t kHostileNumbers[] = {0, 1, 2, 3, 5, 9, 13, 0xFFFF, 0x10'0001, 0x7FFF'FFFE, 0xFFFF'FFFE, ~0U};

bool IsInWord(char character)
{
    // The cast is needed because isalnum is undefined for a negative char. Counting the dot keeps
    // 1.5 one word.
    return std::isalnum(static_cast<unsigned char>(character)) || character == '_' || character == '.';
}

} // namespace

std::string Mutator::Text(std::string text)
{
    for (std::size_t left = Changes(); left > 0; --left) {
        Damage(text);
    }
    return text;
}

std::wstring Mutator::Text(std::wstring_view text)
{
    return text::FromUtf8(Text(text::ToUtf8(text)));
}

std::string Mutator::Binary(std::string bytes, std::size_t reach)
{
    for (std::size_t left = Changes(); left > 0; --left) {
        const std::size_t at = m_random.Below(std::min(reach, bytes.size() - sizeof(std::uint32_t)));
        if (m_random.OneIn(2)) {
            bytes[at] = static_cast<char>(m_random.Below(256));
        } else {
            // Rounding down gives the number an even offset, 7 becoming 6. The four bytes held
            // back from the draw leave room for it: in 20 bytes the last place is 15, and the
            // number ends by 17.
            std::memcpy(&bytes[at - at % 2], &m_random.Among(kHostileNumbers), sizeof(std::uint32_t));
        }
    }
    return bytes;
}

std::wstring Mutator::Digits(std::wstring digits)
{
    constexpr std::wstring_view kDigits = L"0000FFFF0123456789abcdef";
    if (m_random.OneIn(5)) {
        return Text(digits);
    }
    for (std::size_t left = Changes(); left > 0; --left) {
        const std::size_t at = m_random.Below(digits.size());
        digits[at] = m_random.Among(kDigits);
    }
    return digits;
}

void Mutator::Damage(std::string& text)
{
    // In each case the place is drawn first: the order in which arguments are evaluated is the compiler's choice.
    const auto replace = [&](Piece piece, const auto& with) { text.replace(piece.start, piece.length, with(piece)); };
    const auto hostileValue = [&](Piece) { return m_random.Among(kHostileValues); };
    const auto copyOf = [&](Piece piece) { return text.substr(piece.start, piece.length); };
    const auto nothing = [](Piece) { return std::string(); };

    // The draws 8 to 11 all reach the default, so a hostile value in place of a value comes four
    // times in twelve.
    switch (m_random.Below(12)) {
    case 0:
        return replace(AnyCharacter(text),
                       [&](Piece) { return std::string(1, static_cast<char>(m_random.Below(256))); });
    case 1:
        return replace(AnyCharacter(text), nothing);
    case 2:
        return replace(AnyElementOrLine(text), nothing);
    case 3:
        return replace(AnyElementOrLine(text), [&](Piece piece) { return copyOf(piece) + copyOf(piece); });
    case 4:
        return replace(AnyElementOrLine(text), [&](Piece) { return copyOf(AnyElementOrLine(text)); });
    case 5:
        return replace(AnyWord(text), [&](Piece) { return copyOf(AnyWord(text)); });
    case 6:
        return replace(AnyWord(text), hostileValue);
    case 7:
        return replace(AnyValue(text), [&](Piece) { return copyOf(AnyValue(text)); });
    default:
        return replace(AnyValue(text), hostileValue);
    }
}

/// What stands between quotes in a document, and a number in any other text.
Mutator::Piece Mutator::AnyValue(std::string_view text)
{
    std::vector<Piece> values;
    const bool isDocument = text.starts_with('<');
    const std::string_view openers = isDocument ? "'\"" : "0123456789";
    for (std::size_t at = text.find_first_of(openers); at != text.npos;) {
        const std::size_t start = isDocument ? at + 1 : at;
        // A quoted value ends at the kind of quote that opened it, so "it's" stays whole. An empty
        // one counts, with length 0.
        const std::size_t end = isDocument ? text.find(text[at], start) : text.find_first_not_of("0123456789.x", start);
        if (end == text.npos) {
            break;
        }
        values.push_back({start, end - start});
        at = text.find_first_of(openers, end + 1);
    }
    return values.empty() ? AnyWord(text) : m_random.Among(values);
}

// Grows the drawn place both ways to the borders of a word. In "ab cd", the blank at 2 gives "ab",
// since only the backward loop moves. The second of two blanks gives an empty piece, and replacing
// that inserts.
Mutator::Piece Mutator::AnyWord(std::string_view text)
{
    std::size_t start = m_random.Below(text.size());
    std::size_t end = start;
    while (start > 0 && IsInWord(text[start - 1])) {
        --start;
    }
    while (end < text.size() && IsInWord(text[end])) {
        ++end;
    }
    return {start, end - start};
}

// The piece runs from the separator at or before the drawn place up to the next one: in "<a><b/>",
// place 4 gives "<b/>". A line thus carries the break before it.
Mutator::Piece Mutator::AnyElementOrLine(std::string_view text)
{
    const char separator = text.starts_with('<') ? '<' : '\n';
    const std::size_t found = text.rfind(separator, m_random.Below(text.size()));
    const std::size_t start = found == text.npos ? 0 : found;
    return {start, std::min(text.find(separator, start + 1), text.size()) - start};
}

Mutator::Piece Mutator::AnyCharacter(std::string_view text)
{
    // In an empty text this is still a valid place: replace cuts the length to what is there.
    return {m_random.Below(text.size()), 1};
}
