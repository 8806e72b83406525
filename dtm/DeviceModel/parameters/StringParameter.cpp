/*
 * Turns a user's text into a fixed run of bytes for four kinds of string parameter. An entry runs
 * through Normalize, then IsValid, and reaches the value wrapper only if it passes; the kinds
 * differ in those two steps and in their wrapper. Defaults set through SetValidDefault are checked
 * without being normalized, and reach the value when Initialize enters them like a user's text.
 */
#include "dtm/DeviceModel/parameters/StringParameter.h"

#include "dtm/DeviceModel/values/PackedAscii.h"
#include "dtm/DeviceModel/values/StringValueWrapper.h"
#include "dtm/foundation/text/LanguageSupport.h"
#include "platform/text/Format.h"

#include <algorithm>
#include <stdexcept>

namespace {

constexpr std::size_t kDigitsPerOctet = 2;

// Changes a to z alone, whatever the locale; other characters are left for IsValid to judge. For
// example, q (0x71) less 0x20 gives Q (0x51).
std::wstring ToUpper(std::wstring text)
{
    for (wchar_t& character : text) {
        if (character >= L'a' && character <= L'z') {
            character -= L'a' - L'A';
        }
    }
    return text;
}

// Both bounds are included. An empty text passes, so the length check alone decides about it.
bool LiesBetween(std::wstring_view text, wchar_t first, wchar_t last)
{
    return std::ranges::all_of(text, [=](wchar_t character) { return character >= first && character <= last; });
}

} // namespace

CStringParameter::CStringParameter(std::wstring_view name, IVirtualMemory& memory, ParameterId id,
                                   std::size_t maximumLength, ValueType type, std::unique_ptr<CValueWrapper> wrapper)
    : CPrimitiveParameter(name, memory, id, type, std::move(wrapper)), m_maximumLength(maximumLength)
{
}

void CStringParameter::Initialize()
{
    // An empty default leaves the value as it stands, and so does one that is refused, whose
    // message is dropped.
    if (!m_default.empty()) {
        std::wstring ignored;
        SetFromEngineeringValue(m_default, ignored);
    }
}

bool CStringParameter::SetFromEngineeringValue(const std::wstring& text, std::wstring& message)
{
    // Normalized before the check, so lengths and characters are judged on the text that would be
    // stored.
    const std::wstring normalized = Normalize(text);
    if (!IsValid(normalized, message)) {
        return false;
    }
    GetValueWrapper().FromString(normalized);
    return true;
}

bool CStringParameter::CheckText(bool lengthFits, bool charactersFit, const wchar_t* characterErrorKey,
                                 std::wstring& message) const
{
    // The length is judged first, so a text that fails on both counts is reported as having the
    // wrong length. A text that passes leaves the message alone.
    if (!lengthFits) {
        message = text::Format(GetLanguageText(L"EDMERROR_ENGINEERING_VALUE_STRING_LENGTH_EXCEEDED"), m_maximumLength);
    } else if (!charactersFit) {
        message = GetLanguageText(characterErrorKey);
    }
    return lengthFits && charactersFit;
}

void CStringParameter::SetValidDefault(const std::wstring& text, const char* complaint)
{
    // The text is judged as given, so lower-case hexadecimal digits throw here although the same
    // digits typed by a user would be raised to upper case and accepted.
    if (std::wstring ignored; !IsValid(text, ignored)) {
        throw std::invalid_argument(complaint);
    }
    m_default = text;
}

CStringPackedAsciiParameter::CStringPackedAsciiParameter(std::wstring_view name, IVirtualMemory& memory, ParameterId id,
                                                         std::size_t characters)
    : CStringParameter(name, memory, id, characters, ValueType::PackedAscii,
                       std::make_unique<CStringPackedAsciiValueWrapper>(id, memory, characters))
{
}

bool CStringPackedAsciiParameter::IsValid(const std::wstring& text, std::wstring& message) const
{
    // The range from space (0x20) to underscore (0x5F) holds 64 characters, which is what six bits
    // can tell apart. Lower-case letters lie above it, hence the upper-casing in Normalize.
    return CheckText(text.size() <= GetMaximumLength(), LiesBetween(text, L' ', L'_'),
                     L"EDMERROR_INVALID_PACKED_ASCII_STRING", message);
}

std::wstring CStringPackedAsciiParameter::Normalize(std::wstring text) const
{
    // Pads with spaces to whole groups, since characters are packed group by group. With groups of
    // four, "ab" becomes "AB" and two spaces, and five characters grow to eight. The padding
    // counts towards the maximum length. An empty text stays empty.
    while (text.size() % kPackedGroupCharacters != 0) {
        text += L' ';
    }
    return ToUpper(std::move(text));
}

void CStringPackedAsciiParameter::SetDefaultValue(const std::wstring& text)
{
    SetValidDefault(text, "Not a valid packed ascii string");
}

CStringAsciiParameter::CStringAsciiParameter(std::wstring_view name, IVirtualMemory& memory, ParameterId id,
                                             std::size_t characters)
    : CStringParameter(name, memory, id, characters, ValueType::Ascii,
                       std::make_unique<CStringAsciiValueWrapper>(id, memory, characters))
{
}

bool CStringAsciiParameter::IsValid(const std::wstring& text, std::wstring& message) const
{
    // Shorter texts are accepted, and U+0000 is allowed inside the text.
    return CheckText(text.size() <= GetMaximumLength(), LiesBetween(text, L'\0', L'\xFF'),
                     L"EDMERROR_INVALID_ASCII_STRING", message);
}

CStringBitStringParameter::CStringBitStringParameter(std::wstring_view name, IVirtualMemory& memory, ParameterId id,
                                                     std::size_t bits)
    : CStringParameter(name, memory, id, bits, ValueType::BitString,
                       std::make_unique<CStringBitStringValueWrapper>(id, memory, bits))
{
    // The length must match exactly, so an empty text would not be a valid default; a row of zeros
    // as long as the bit count is. The base class is already built here, so the check can read the
    // maximum length.
    SetDefaultValue(std::wstring(bits, L'0'));
}

bool CStringBitStringParameter::IsValid(const std::wstring& text, std::wstring& message) const
{
    // Here the maximum length is the exact length: a parameter of 8 bits takes "00000101" but
    // refuses "101".
    return CheckText(text.size() == GetMaximumLength(), LiesBetween(text, L'0', L'1'),
                     L"EDMERROR_INVALID_BIT_STRING_FORMAT", message);
}

void CStringBitStringParameter::SetDefaultValue(const std::wstring& text)
{
    SetValidDefault(text, "not a valid string for ff bit string");
}

COctetStringParameter::COctetStringParameter(std::wstring_view name, IVirtualMemory& memory, ParameterId id,
                                             std::size_t octets)
    : CStringParameter(name, memory, id, octets, ValueType::OctetString,
                       std::make_unique<CStringFFOctetValueWrapper>(id, memory, octets))
{
    // Two digits for each octet, so 3 octets start with the default "000000".
    SetDefaultValue(std::wstring(octets * kDigitsPerOctet, L'0'));
    // GetUnit passes this through the language lookup, so it is a text key rather than the
    // finished unit.
    SetUnitKey(L"hex");
}

bool COctetStringParameter::IsValid(const std::wstring& text, std::wstring& message) const
{
    // The maximum length counts octets while the text counts digits: 4 octets need exactly 8
    // digits. Only upper-case digits pass, which works for entries because Normalize has run
    // before.
    return CheckText(text.size() == GetMaximumLength() * kDigitsPerOctet,
                     text.find_first_not_of(L"0123456789ABCDEF") == std::wstring::npos,
                     L"FF_OCTET_PARAMETER_INVALID_FORMAT", message);
}

std::wstring COctetStringParameter::Normalize(std::wstring text) const
{
    return ToUpper(std::move(text));
}

void COctetStringParameter::SetDefaultValue(const std::wstring& text)
{
    SetValidDefault(text, "not a valid ff octet string");
}
