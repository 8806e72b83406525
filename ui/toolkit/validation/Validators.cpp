#include "ui/toolkit/validation/Validators.h"

#include "platform/text/Format.h"
#include "platform/text/Strings.h"
#include "ui/toolkit/host/ITextResource.h"
#include "ui/toolkit/utilities/Conversions.h"

namespace {

constexpr double kTolerance = 0.00001;

} // namespace

bool CValidatorBase::Accept()
{
    m_message.clear();
    return true;
}

bool CValidatorBase::Refuse(unsigned textNumber)
{
    m_message = m_texts ? m_texts->GetText(textNumber) : std::wstring();
    return false;
}

bool CValidatorBase::RefuseRange(std::wstring_view minimum, std::wstring_view maximum)
{
    Refuse(UIText::kOutOfRange);
    m_message = text::ReplaceFirst(text::ReplaceFirst(m_message, L"{min}", minimum), L"{max}", maximum);
    return false;
}

bool CValidatorBase::RefuseStep(std::wstring_view step)
{
    Refuse(UIText::kNotDivisible);
    m_message = text::ReplaceFirst(m_message, L"{step}", step);
    return false;
}

template <class T, int Base>
std::optional<T> TValidatorNumericRange<T, Base>::ParseNumber(std::wstring_view entry)
{
    try {
        if constexpr (std::is_same_v<T, int64_t>) {
            return StringToInt64(entry);
        } else if constexpr (std::is_same_v<T, uint64_t>) {
            return StringToUInt64(entry);
        } else {
            return StringToULong(entry, Base);
        }
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

template <class T, int Base>
bool TValidatorNumericRange<T, Base>::Validate(std::wstring_view entry)
{
    const std::optional<T> value = ParseNumber(entry);
    if (!value) {
        return Refuse(UIText::kNotAWholeNumber);
    }
    if (*value < m_minimum || *value > m_maximum) {
        return RefuseRange(text::ToString(m_minimum), text::ToString(m_maximum));
    }
    if (m_step > 0 && *value % m_step != 0) {
        return RefuseStep(text::ToString(m_step));
    }
    return Accept();
}

template class TValidatorNumericRange<int64_t, 10>;
template class TValidatorNumericRange<uint64_t, 10>;
template class TValidatorNumericRange<uint32_t, 2>;
template class TValidatorNumericRange<uint32_t, 16>;

CValidatorNumericRange_double::CValidatorNumericRange_double(double minimum, double maximum, const ITextResource* texts,
                                                             std::wstring_view displayFormat)
    : CValidatorBase(texts),
      m_minimum(minimum),
      m_maximum(maximum),
      m_displayFormat(displayFormat.empty() ? L"%g" : displayFormat)
{
}

bool CValidatorNumericRange_double::Validate(std::wstring_view entry)
{
    const std::optional<double> value = text::TryParseDouble(entry);
    if (!value) {
        return Refuse(UIText::kNotAFloatingNumber);
    }
    if (m_minimum - *value <= kTolerance && *value - m_maximum <= kTolerance) {
        return Accept();
    }
    return RefuseRange(text::Format(m_displayFormat, m_minimum), text::Format(m_displayFormat, m_maximum));
}
