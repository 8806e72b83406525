/*
 * Cuts pieces out of the hexadecimal text by byte position, and reads and builds its length words.
 * Reading beyond the end gives less or nothing instead of throwing, so callers must check the
 * lengths themselves.
 */
#include "dtm/Profibus/bmcp/BMCPText.h"

#include "dtm/foundation/errors/BaseException.h"
#include "dtm/foundation/log/Logger.h"
#include "platform/text/Format.h"
#include "platform/text/Numbers.h"

#include <algorithm>
#include <utility>

namespace Bmcp {

std::wstring_view From(std::wstring_view text, std::size_t position)
{
    // substr throws for a start beyond the end, hence the clamp.
    return text.substr(std::min(position * kDigitsPerByte, text.size()));
}

std::wstring_view Slice(std::wstring_view text, std::size_t position, std::size_t length)
{
    return From(text, position).substr(0, length * kDigitsPerByte);
}

std::size_t WordAt(std::wstring_view text, std::size_t position)
{
    return text::TryParseInteger<std::uint16_t>(Slice(text, position, kWordSize), text::kHexadecimal).value_or(0);
}

std::wstring LengthWordFor(std::wstring_view contents, LetterCase letters)
{
    // Contents of 6 digits are 3 bytes, so the length is 2 + 3 = 5, written as 0005.
    const std::size_t length = kWordSize + ByteCount(contents);
    if (!std::in_range<std::uint16_t>(length)) {
        throw CBaseException(Here(), L"The busmaster configuration part is too long.");
    }
    return text::Format(letters == LetterCase::Upper ? L"%04X" : L"%04x", length);
}

void LogUpdate(const CLocation& location, std::wstring_view details)
{
    Log(LogLevel::LibraryTrace, location, L"Update of BMCP", details);
}

} // namespace Bmcp
