/*
 * Translates between the text of the parameterisation data and the user parameters. The text is a
 * length word, a head with the ident number, a block head, the values of the carried parameters
 * and the constants of the selected modules. Writing and decoding both walk the list from
 * GetUserParameters, which keeps order and sizes in agreement. Decode only lists what would be
 * assigned: the validity check stops there, while ReadBMCPPart goes on to set the parameters.
 * Without a module manager there are no user data to write.
 */
#include "dtm/Profibus/bmcp/BMCPPart2.h"

#include "dtm/DeviceModel/memory/BinaryBuffer.h"
#include "dtm/DeviceModel/memory/StoredNumber.h"
#include "dtm/DeviceModel/memory/VirtualMemory.h"
#include "dtm/DeviceModel/parameters/NumericParameter.h"
#include "dtm/DeviceModel/parameters/PrimitiveParameter.h"
#include "dtm/Profibus/bmcp/BMCPText.h"
#include "dtm/Profibus/gsd/GsdExtractor.h"
#include "dtm/Profibus/gsd/GsdText.h"
#include "dtm/Profibus/modules/IProfibusModuleManager.h"
#include "dtm/foundation/errors/Catch.h"
#include "dtm/foundation/text/LanguageSupport.h"
#include "platform/text/Format.h"
#include "platform/text/Numbers.h"

#include <ranges>
#include <stdexcept>

namespace {

/// Station status, two watchdog factors, least response delay, ident number, group and three DP-V1 status bytes.
constexpr std::wstring_view kHeadPattern = L"0064010B%04X00800008";
/// Its field takes as many characters as the digits that it is replaced by.
constexpr std::wstring_view kIdentField = L"%04X";

/// With the length word.
constexpr std::size_t kHeadSize = Bmcp::kWordSize + Bmcp::ByteCount(kHeadPattern);
// Derived from the pattern, so that a change there moves the position too. Eight digits, which are
// four bytes, stand between the length word and the ident number.
constexpr std::size_t kIdentPosition =
    Bmcp::kWordSize + Bmcp::ByteCount(kHeadPattern.substr(0, kHeadPattern.find(kIdentField)));

bool HasWholeHead(std::wstring_view text)
{
    return Bmcp::ByteCount(text) >= kHeadSize;
}

/// The number that the bytes of a carried value, in stored order, hold.
double RawOf(const CPrimitiveParameter& parameter, ByteView bytes)
{
    const auto bits = NumberOf<std::uint32_t>(bytes);
    // The sign has to be extended from the value's own size: the single byte FF is -1 in a signed
    // type and 255 in an unsigned one.
    return IsSignedType(parameter.GetValueType()) ? static_cast<double>(SignExtend(bits, bytes.size()))
                                                  : static_cast<double>(bits);
}

std::wstring NameOf(const CPrimitiveParameter& parameter)
{
    // The id stands in both for a missing label and for a label whose text is empty.
    const std::wstring shown = parameter.GetLabel().empty() ? std::wstring() : GetLanguageText(parameter.GetLabel());
    return shown.empty() ? text::ToString(parameter.GetId()) : shown;
}

/// Opens the block of user parameters with its length (always 27), its type, its slot and a reserved byte.
constexpr std::wstring_view kBlockHead = L"1B810000";

/// Integers and enumerations of up to 32 bits. A parameter of any other type takes no bytes in either direction.
bool IsCarried(const CPrimitiveParameter& parameter)
{
    const ValueType type = parameter.GetValueType();
    const bool integral = IsUnsignedType(type) || IsSignedType(type) || IsEnumType(type) || IsBitEnumType(type);
    // RawOf gathers the bytes in 32 bits, so a wider value must not pass.
    return integral && parameter.GetValueSize() <= sizeof(std::uint32_t);
}

std::wstring EncodeValue(const CPrimitiveParameter& parameter)
{
    const CBinaryBuffer& image = parameter.GetMemory().GetBuffer(ValueImage::Working);
    const ByteView stored = image.View(parameter.GetValueWrapper().GetOffset(), parameter.GetValueSize());
    std::wstring digits;
    // The text has the bytes in the reverse of their stored order: stored 34 12 is written as
    // 1234. Decode turns them round again.
    for (const std::uint8_t byte : stored | std::views::reverse) {
        digits += FormatNumber(byte, text::kHexadecimal, false, Bmcp::kDigitsPerByte);
    }
    return digits;
}

std::wstring EncodeConstants(const CProfibusModule& record)
{
    std::wstring digits;
    // A module that declares no parameter data adds nothing, even if its record lists some.
    if (record.extModulePrmDataLen > 0) {
        for (const auto& [key, bytes] : record.GetUserPrmData()) {
            digits += FormatConfiguration(bytes);
        }
    }
    return digits;
}

} // namespace

// The ident number is cut to 16 bits to fit its four digits; 0x1234 gives the head
// 0064010B123400800008. The head is formatted from the member, so the ident number has to be
// initialised before it, and that order follows the declarations in the class.
CBMCPPart2::CBMCPPart2(const CGsdExtractor& gsd, CSetWithImages& userParameters)
    : m_userParameters(userParameters),
      m_ident(static_cast<std::uint16_t>(gsd.GetKeywordValue(L"Ident_Number"))),
      m_head(text::Format(kHeadPattern, m_ident))
{
}

void CBMCPPart2::ReadBMCPPart(std::wstring_view text)
{
    PassOn(Here(), [&] {
        // The values go first: a text that cannot be decoded throws here and leaves the former
        // head in place. The head is then taken over as it stands, while m_ident remains that of
        // the GSD file.
        SetUserParametersValue(text);
        m_head = Bmcp::Slice(text, Bmcp::kWordSize, kHeadSize - Bmcp::kWordSize);
    });
}

std::wstring CBMCPPart2::WriteBMCPPart() const
{
    return PassOn(Here(), [&] {
        const std::wstring contents = m_head + EncodeUserData();
        // The head is kept without its length word, which can only be worked out once the user
        // data are known.
        return Bmcp::LengthWordFor(contents) + contents;
    });
}

bool CBMCPPart2::IsValidBMCP(std::wstring_view text) const
{
    try {
        // Run only to see whether it throws; the list is dropped and nothing is assigned.
        Decode(text);
    } catch (...) {
        Bmcp::LogUpdate(Here(), L"Part 2 not valid!");
        return false;
    }
    if (const std::optional<std::wstring> refusal = RefusalOfValues(text)) {
        Bmcp::LogUpdate(Here(), *refusal);
        return false;
    }
    return true;
}

std::optional<std::wstring> CBMCPPart2::RefusalOfValues(std::wstring_view text) const
{
    std::vector<Assignment> assignments;
    try {
        assignments = Decode(text);
    } catch (...) {
        // That a text cannot be decoded is no refusal of a value. IsValidBMCP has already rejected
        // such a text before it asks here.
        return std::nullopt;
    }
    for (const auto& [parameter, bytes] : assignments) {
        // A carried parameter that is not numeric is not checked and passes. The first refused
        // value ends the search, so the message names just that one.
        const auto* const number = dynamic_cast<const CNumericParameter*>(parameter);
        if (const std::optional<std::wstring> refusal =
                number ? number->RefusalOf(RawOf(*number, bytes)) : std::nullopt) {
            return text::Format(GetLanguageText(L"BMCP_REFUSED_VALUE"), NameOf(*parameter), *refusal);
        }
    }
    return std::nullopt;
}

bool CBMCPPart2::NamesAnotherDevice(std::wstring_view text) const
{
    // A text too short for a head names no device and gives false; the length test also keeps the
    // word from being read out of an incomplete head.
    return HasWholeHead(text) && Bmcp::WordAt(text, kIdentPosition) != m_ident;
}

// The order of the ids is the order of the bytes in the text. A parameter that is skipped here
// takes no room there, so any change to this selection shifts all values behind it.
std::vector<const CPrimitiveParameter*> CBMCPPart2::GetUserParameters() const
{
    std::vector<const CPrimitiveParameter*> parameters;
    if (m_modules) {
        for (const ParameterId id : m_modules->GetUserParameterIds()) {
            const CPrimitiveParameter& parameter = m_userParameters.Set().GetPrimitiveParameter(id);
            if (IsCarried(parameter)) {
                parameters.push_back(&parameter);
            }
        }
    }
    return parameters;
}

std::wstring CBMCPPart2::EncodeUserData() const
{
    // The part then consists of length word and head alone. With a module manager the block head
    // is written even when there is no parameter to follow it.
    if (!m_modules) {
        return {};
    }
    std::wstring digits(kBlockHead);
    for (const CPrimitiveParameter* parameter : GetUserParameters()) {
        digits += EncodeValue(*parameter);
    }
    for (const CProfibusModule* record : m_modules->GetSelectedModules()) {
        digits += EncodeConstants(*record);
    }
    return digits;
}

// What follows the values is not read: the constants of the modules always come from the GSD file.
std::vector<CBMCPPart2::Assignment> CBMCPPart2::Decode(std::wstring_view text) const
{
    if (!HasWholeHead(text)) {
        throw std::invalid_argument("The head of the parameterisation data is incomplete");
    }
    CBinaryBuffer userData;
    userData.FromHexString(Bmcp::From(text, kHeadSize));

    std::vector<Assignment> assignments;
    // Skips the four bytes of the block head without comparing them. Two values of one and two
    // bytes are then read at positions 4 and 5.
    std::size_t position = Bmcp::ByteCount(kBlockHead);
    for (const CPrimitiveParameter* parameter : GetUserParameters()) {
        const ByteView value = userData.View(position, parameter->GetValueSize());
        // Reversed into stored order, as RawOf and SetValueBytes are given it.
        assignments.push_back({parameter, {value.rbegin(), value.rend()}});
        position += value.size();
    }
    return assignments;
}

void CBMCPPart2::SetUserParametersValue(std::wstring_view text)
{
    PassOn(Here(), [&] {
        // The whole text is decoded before the first parameter is set, so a failure in decoding
        // changes none of them.
        for (const auto& [parameter, bytes] : Decode(text)) {
            m_userParameters.Images().GetParameterToChange(parameter->GetId()).SetValueBytes(bytes);
        }
    });
}
