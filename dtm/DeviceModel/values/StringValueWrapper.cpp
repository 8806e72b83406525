/*
 * Presents a parameter's bytes as text in four encodings. The base class does the common work: it
 * compares the new text with the current one, has the derived class encode it, fits the result to
 * the value's size, writes the working image and refreshes the parameter if the class wants that.
 * Reading hands the working bytes to the derived class for decoding.
 */
#include "dtm/DeviceModel/values/StringValueWrapper.h"

#include "dtm/DeviceModel/common/ModelErrors.h"
#include "dtm/DeviceModel/values/PackedAscii.h"
#include "dtm/foundation/text/Conversions.h"
#include "platform/text/Strings.h"

#include <bitset>
#include <climits>
#include <cwchar>
#include <stdexcept>

namespace {

/// What memory that was never written holds.
constexpr std::uint8_t kErasedByte = 0xFF;

// Eight characters take six bytes. It runs before the base constructor, so a bad length throws
// before any space in the images is reserved.
std::size_t GetPackedSize(std::size_t characters)
{
    if (characters % kPackedGroupCharacters != 0) {
        throw std::range_error(GetExceptionText(L"EDMERROR_INVALID_PACKED_ASCII_STRING_LENGTH"));
    }
    return characters / kPackedGroupCharacters * kPackedGroupBytes;
}

} // namespace

std::wstring CStringValueWrapper::ToString() const
{
    return Decode(ReadImage(ValueImage::Working));
}

void CStringValueWrapper::FromString(const std::wstring& text)
{
    // Comparing only up to the first zero matters for ASCII: "AB" in a value of four characters
    // reads back with two zeros behind it, and still counts as unchanged.
    if (std::wcscmp(text.c_str(), ToString().c_str()) == 0) {
        return;
    }
    // Encoding comes before the write, so when it throws the image keeps its old bytes.
    auto bytes = Encode(text);
    // However long the text is, the next parameter's bytes are not its to take.
    bytes.resize(GetSize());
    WriteImage(ValueImage::Working, bytes);
    if (RefreshesOnChange()) {
        RefreshParameter();
    }
}

CStringPackedAsciiValueWrapper::CStringPackedAsciiValueWrapper(ParameterId id, IVirtualMemory& memory,
                                                               std::size_t characters)
    : CStringValueWrapper(ValueType::PackedAscii, GetPackedSize(characters), id, memory)
{
}

std::wstring CStringPackedAsciiValueWrapper::Decode(ByteView bytes) const
{
    // Removes the blanks that Encode fills up with, and so also blanks that ended the original
    // text.
    return text::TrimRight(UnpackPackedAscii(bytes));
}

std::vector<std::uint8_t> CStringPackedAsciiValueWrapper::Encode(const std::wstring& text) const
{
    std::wstring padded = text;
    // Six bytes give room for eight characters. Shorter text gets blanks and longer text is cut,
    // so the length is always whole groups and packing does not refuse it.
    padded.resize(GetSize() / kPackedGroupBytes * kPackedGroupCharacters, L' ');
    return PackPackedAscii(padded);
}

CStringAsciiValueWrapper::CStringAsciiValueWrapper(ParameterId id, IVirtualMemory& memory, std::size_t characters)
    : CStringValueWrapper(ValueType::Ascii, characters, id, memory)
{
}

std::wstring CStringAsciiValueWrapper::Decode(ByteView bytes) const
{
    std::wstring text(bytes.begin(), bytes.end());
    // Erased bytes vanish wherever they stand, so a value that holds nothing else reads as empty
    // text.
    std::erase(text, kErasedByte);
    return text;
}

std::vector<std::uint8_t> CStringAsciiValueWrapper::Encode(const std::wstring& text) const
{
    // Each character keeps only its low byte. The length may differ from the value's size, as
    // FromString adjusts it.
    return {text.begin(), text.end()};
}

CStringBitStringValueWrapper::CStringBitStringValueWrapper(ParameterId id, IVirtualMemory& memory, std::size_t bits)
    : CStringValueWrapper(ValueType::BitString, bits / CHAR_BIT, id, memory), m_bits(bits)
{
}

std::wstring CStringBitStringValueWrapper::Decode(ByteView bytes) const
{
    std::wstring text;
    for (const std::uint8_t byte : bytes) {
        text += std::bitset<CHAR_BIT>(byte).to_string<wchar_t>();
    }
    return text;
}

std::vector<std::uint8_t> CStringBitStringValueWrapper::Encode(const std::wstring& text) const
{
    // The text must have the declared number of bits, even when that is not a multiple of eight.
    if (text.size() != m_bits) {
        throw std::runtime_error(GetExceptionText(L"EDMERROR_ENGINEERING_VALUE_STRING_LENGTH_MISMATCH"));
    }
    std::vector<std::uint8_t> bytes(GetSize());
    // Runs over the stored bits, which are never more than m_bits, so the index stays inside the
    // text checked above.
    for (std::size_t bit = 0; bit < bytes.size() * CHAR_BIT; ++bit) {
        std::uint8_t& byte = bytes[bit / CHAR_BIT];
        // Each digit moves the earlier ones up by one: "10100000" runs through 1, 2, 5, 10 and so
        // on to 160, or 0xA0.
        byte = static_cast<std::uint8_t>(byte * 2 + (text[bit] - L'0'));
    }
    return bytes;
}

CStringFFOctetValueWrapper::CStringFFOctetValueWrapper(ParameterId id, IVirtualMemory& memory, std::size_t octets)
    : CStringValueWrapper(ValueType::OctetString, octets, id, memory)
{
}

std::wstring CStringFFOctetValueWrapper::Decode(ByteView bytes) const
{
    return CConversions::to_hex_string(bytes);
}

std::vector<std::uint8_t> CStringFFOctetValueWrapper::Encode(const std::wstring& text) const
{
    // Two digits make a byte, so a value of four octets accepts exactly eight characters.
    if (text.size() != 2 * GetSize()) {
        throw std::runtime_error("Length of strings does not match.");
    }
    return CConversions::to_byte_array(text);
}
