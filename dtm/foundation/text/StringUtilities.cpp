#include "dtm/foundation/text/StringUtilities.h"

#include "platform/com/Error.h"
#include "platform/text/Strings.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>

namespace {

void Write(IStream& stream, const void* bytes, ULONG count)
{
    ULONG written = 0;
    if (const HRESULT result = stream.Write(bytes, count, &written); result != S_OK || written != count) {
        throw std::runtime_error("CStringUtilities::WriteToStream: Failed writing to stream. HRESULT=" +
                                 std::to_string(result));
    }
}

[[noreturn]] void ThrowReadFailure(HRESULT result)
{
    throw std::runtime_error("CStringUtilities::ReadFromStream: Failed reading from stream. HRESULT=" +
                             std::to_string(result));
}

std::uint32_t ReadByteCount(IStream& stream)
{
    std::uint32_t count = 0;
    ULONG read = 0;
    const HRESULT result = stream.Read(&count, sizeof count, &read);
    if (result != S_OK || (read != 0 && read != sizeof count)) {
        ThrowReadFailure(result);
    }
    return read == 0 ? 0 : count;
}

std::wstring ReadCharacters(IStream& stream, std::uint32_t byteCount)
{
    // In pieces, so that a damaged count fails at the end of the stream and not after claiming gigabytes.
    constexpr std::uint32_t kLargestPiece = 0x10000;
    std::wstring text;
    for (std::uint32_t left = byteCount; left > 0;) {
        const std::uint32_t piece = std::min(left, kLargestPiece);
        const std::size_t start = text.size();
        text.resize(start + (piece + 1) / sizeof(wchar_t));
        ULONG read = 0;
        if (const HRESULT result = stream.Read(text.data() + start, piece, &read); result != S_OK || read != piece) {
            ThrowReadFailure(result);
        }
        left -= piece;
    }
    text.resize(byteCount / sizeof(wchar_t));
    return text;
}

} // namespace

bool CStringUtilities::IsBlank(wchar_t character)
{
    return text::IsBlank(character);
}

bool CStringUtilities::Equals(std::wstring_view a, std::wstring_view b, bool ignoreCase)
{
    return ignoreCase ? text::EqualsIgnoreCase(a, b) : a == b;
}

std::wstring CStringUtilities::ToLower(std::wstring_view text)
{
    std::wstring lower(text);
    CharLowerBuffW(lower.data(), static_cast<DWORD>(lower.size()));
    return lower;
}

std::wstring CStringUtilities::TrimRight(std::wstring_view text)
{
    return text::TrimRight(text);
}

std::wstring CStringUtilities::Replace(std::wstring_view text, std::wstring_view search, std::wstring_view replacement)
{
    return text::ReplaceFirst(text, search, replacement);
}

bool CStringUtilities::Contains(std::wstring_view text, std::wstring_view part)
{
    return text::Contains(text, part);
}

bool CStringUtilities::StartsWith(std::wstring_view text, std::wstring_view prefix)
{
    return text.starts_with(prefix);
}

bool CStringUtilities::EndsWith(std::wstring_view text, std::wstring_view suffix)
{
    return text::EndsWith(text, suffix);
}

std::wstring CStringUtilities::GetAfterLastOf(std::wstring_view text, std::wstring_view characters)
{
    return text::AfterLastOf(text, characters);
}

std::wstring CStringUtilities::GetBeforeFirstOf(std::wstring_view text, std::wstring_view characters)
{
    return text::BeforeFirstOf(text, characters);
}

void CStringUtilities::WriteToStream(std::wstring_view text, IStream* stream)
{
    if (!stream) {
        throw std::invalid_argument("CStringUtilities::WriteToStream: Stream is null");
    }
    const auto byteCount = static_cast<std::uint32_t>(text.size() * sizeof(wchar_t));
    Write(*stream, &byteCount, sizeof byteCount);
    if (byteCount > 0) {
        Write(*stream, text.data(), byteCount);
    }
}

std::wstring CStringUtilities::ReadFromStream(IStream* stream)
{
    if (!stream) {
        throw std::invalid_argument("CStringUtilities::ReadFromStream: Stream is null");
    }
    try {
        return ReadCharacters(*stream, ReadByteCount(*stream));
    } catch (const std::bad_alloc&) {
        throw std::runtime_error("CStringUtilities::ReadFromStream: Out of memory");
    }
}
