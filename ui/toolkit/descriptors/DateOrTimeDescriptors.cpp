#include "ui/toolkit/descriptors/DateOrTimeDescriptors.h"

#include "platform/text/Numbers.h"
#include "platform/text/Strings.h"

#include <algorithm>
#include <limits>
#include <optional>

namespace {

/// A number of at most so many characters, and the character that must stand before it.
struct Field {
    wchar_t separator;
    size_t width;
};

constexpr wchar_t kNone = 0;
constexpr size_t kAnyWidth = std::wstring_view::npos;

constexpr Field kDate[] = {{kNone, 4}, {L'-', 2}, {L'-', 2}};
constexpr Field kTwoNumbers[] = {{kNone, kAnyWidth}, {L'-', kAnyWidth}};
constexpr Field kDateAndTime[] = {{kNone, 4}, {L'-', 2}, {L'-', 2},  {kNone, 2}, {L':', 2},
                                  {L':', 2},  {L'.', 3}, {kNone, 1}, {kNone, 1}};

/// All the numbers, or nothing. Blanks may precede each; what follows the last is ignored.
template <size_t Count>
std::optional<std::array<int, Count>> Scan(std::wstring_view rest, const Field (&pattern)[Count])
{
    std::array<int, Count> numbers{};
    for (size_t i = 0; i < Count; ++i) {
        if (pattern[i].separator != kNone) {
            if (!rest.starts_with(pattern[i].separator)) {
                return std::nullopt;
            }
            rest.remove_prefix(1);
        }
        rest.remove_prefix(std::min(rest.find_first_not_of(text::kBlanks), rest.size()));
        const text::ScannedInteger number = text::ScanInteger(rest.substr(0, pattern[i].width));
        if (number.length == 0) {
            return std::nullopt;
        }
        numbers[i] = number.As<int>();
        rest.remove_prefix(number.length);
    }
    return numbers;
}

void SetDate(DateOrTimeFields& fields, int year, int month, int day)
{
    fields.year = static_cast<uint16_t>(year);
    fields.month = static_cast<uint8_t>(month);
    fields.day = static_cast<uint8_t>(day);
}

int64_t LeadingNumber(std::wstring_view value)
{
    using Limits = std::numeric_limits<int64_t>;
    const text::ScannedInteger number = text::ScanInteger(value);
    if (number.Fits<int64_t>()) {
        return number.As<int64_t>();
    }
    return number.negative ? Limits::min() : Limits::max();
}

} // namespace

CDateOrTimeParameterDescriptor::CDateOrTimeParameterDescriptor(ViewType viewType, uint32_t parameterId,
                                                               com::Ptr<IParameterAccess> access,
                                                               std::wstring_view description)
    : CParameterDescriptor(parameterId, std::move(access))
{
    Load(viewType, description);
}

void CDateOrTimeParameterDescriptor::ReadOwnAttributes(const xml::Node&)
{
    switch (GetValueType()) {
    case ValueType::Date:
        if (const auto numbers = Scan(GetValue(), kDate)) {
            const auto [year, month, day] = *numbers;
            SetDate(m_fields, year, month, day);
        }
        break;
    case ValueType::Time:
    case ValueType::FFDuration:
        if (const auto numbers = Scan(GetValue(), kTwoNumbers)) {
            m_fields.firstNumber = numbers->front();
            m_fields.secondNumber = numbers->back();
        }
        break;
    case ValueType::FFTimeValue:
        m_fields.timeValue = LeadingNumber(GetValue());
        break;
    case ValueType::FFDateAndTime:
        if (const auto numbers = Scan(GetValue(), kDateAndTime)) {
            const auto [year, month, day, hour, minute, second, milliseconds, firstFlag, secondFlag] = *numbers;
            SetDate(m_fields, year, month, day);
            m_fields.hour = hour;
            m_fields.minute = minute;
            m_fields.second = second;
            m_fields.firstNumber = milliseconds;
            m_fields.flags = {firstFlag, secondFlag};
        }
        break;
    default:
        break;
    }
}
