#pragma once

#include <cstddef>
#include <string>
#include <string_view>

class CLocation;

/// The bus-master configuration part as text. Positions and lengths count bytes. A length word has 16 bits, most
/// significant byte first, and counts itself.
namespace Bmcp {

inline constexpr std::size_t kDigitsPerByte = 2;
inline constexpr std::size_t kWordSize = 2;

constexpr std::size_t ByteCount(std::wstring_view text)
{
    return text.size() / kDigitsPerByte;
}

/// These two give as much of what is asked for as the text has.
std::wstring_view From(std::wstring_view text, std::size_t position);
std::wstring_view Slice(std::wstring_view text, std::size_t position, std::size_t length);

/// 0 where there is no hexadecimal number.
std::size_t WordAt(std::wstring_view text, std::size_t position);

enum class LetterCase { Lower, Upper };

/// The word that gives the length of a section with these contents. Throws when 16 bits cannot hold it.
std::wstring LengthWordFor(std::wstring_view contents, LetterCase letters = LetterCase::Upper);

/// Traces a step of taking a text back from the frame.
void LogUpdate(const CLocation& location, std::wstring_view details);

} // namespace Bmcp
