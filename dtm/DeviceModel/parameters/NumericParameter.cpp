#include "dtm/DeviceModel/parameters/NumericParameter.h"

#include "dtm/DeviceModel/parameters/NumericFormat.h"
#include "dtm/DeviceModel/values/ValueTypeTraits.h"
#include "dtm/foundation/text/Conversions.h"
#include "dtm/foundation/text/LanguageSupport.h"
#include "platform/text/Format.h"

#include <algorithm>
#include <cmath>

namespace {

/// A bound such as 0.3 has no exact single-precision value, and must be in range all the same.
constexpr double kRangeTolerance = 0.00001;
constexpr CNumericRange kUnbounded;

bool Contains(const CNumericRange& range, double raw)
{
    return (range.minimum <= raw || range.minimum - raw <= kRangeTolerance) &&
           (range.maximum >= raw || raw - range.maximum <= kRangeTolerance);
}

} // namespace

void CNumericParameter::Initialize()
{
    std::wstring ignored;
    SetFromEngineeringValue(CConversions::to_string_double(m_options->defaultValue), ignored);
}

void CNumericParameter::SetFormat(std::wstring_view format)
{
    ChangeAttribute(Options().format, &PooledText(format));
}

void CNumericParameter::SetEditFormat(std::wstring_view format)
{
    ChangeAttribute(Options().editFormat, &PooledText(format));
}

void CNumericParameter::ShareOptions(std::shared_ptr<const CNumericOptions> options)
{
    m_options = std::move(options);
    m_optionsShared = true;
}

CNumericOptions& CNumericParameter::Options()
{
    if (m_optionsShared || m_options.use_count() > 1) {
        m_options = std::make_shared<CNumericOptions>(*m_options);
        m_optionsShared = false;
    }
    // This parameter made them modifiable, and holds them alone.
    return const_cast<CNumericOptions&>(*m_options);
}

void CNumericParameter::SetScale(double scale)
{
    ChangeAttribute(Options().scale, scale);
}

void CNumericParameter::SetOffset(double offset)
{
    ChangeAttribute(Options().offset, offset);
}

void CNumericParameter::SetConverter(std::unique_ptr<INumericConverter> converter)
{
    ChangeAttribute(Options().converter, std::shared_ptr<const INumericConverter>(std::move(converter)));
}

void CNumericParameter::SetDefaultValue(double engineering)
{
    ChangeAttribute(Options().defaultValue, engineering);
}

void CNumericParameter::AddRange(double minimum, double maximum)
{
    Options().ranges.push_back({minimum, maximum});
}

void CNumericParameter::SetRange(std::vector<CNumericRange> ranges)
{
    ChangeAttribute(Options().ranges, std::move(ranges));
}

void CNumericParameter::SetRangeMinimum(double minimum, std::size_t index)
{
    ChangeAttribute(GetRangeToEdit(index).minimum, minimum);
}

void CNumericParameter::SetRangeMaximum(double maximum, std::size_t index)
{
    ChangeAttribute(GetRangeToEdit(index).maximum, maximum);
}

CNumericRange& CNumericParameter::GetRangeToEdit(std::size_t index)
{
    std::vector<CNumericRange>& ranges = Options().ranges;
    return ranges.empty() ? ranges.emplace_back() : ranges.at(index);
}

CNumericRange CNumericParameter::GetFirstRange() const
{
    return m_options->ranges.empty() ? kUnbounded : m_options->ranges.front();
}

bool CNumericParameter::HasSingleRange(double minimum, double maximum) const
{
    return m_options->ranges.size() == 1 && GetFirstRange() == CNumericRange{minimum, maximum};
}

bool CNumericParameter::HasNaturalRange() const
{
    const ValueTypeTraits natural = TraitsOf(GetValueType());
    return HasSingleRange(natural.minimum, natural.maximum);
}

bool CNumericParameter::IsInRange(double raw) const
{
    return m_options->ranges.empty() ||
           std::ranges::any_of(m_options->ranges, [raw](const CNumericRange& range) { return Contains(range, raw); });
}

bool CNumericParameter::IsValueInRange() const
{
    return IsInRange(GetValueWrapper().GetDouble());
}

CNumericRange CNumericParameter::HoldablePart(const CNumericRange& range) const
{
    const ValueTypeTraits natural = TraitsOf(GetValueType());
    return {std::max(range.minimum, natural.minimum), std::min(range.maximum, natural.maximum)};
}

std::wstring CNumericParameter::GetMinimumText(const CNumericRange& range) const
{
    return FormatBound(HoldablePart(range).minimum, range.minimum == kUnbounded.minimum);
}

std::wstring CNumericParameter::GetMaximumText(const CNumericRange& range) const
{
    return FormatBound(HoldablePart(range).maximum, range.maximum == kUnbounded.maximum);
}

std::wstring CNumericParameter::FormatBound(double raw, bool ofValueType) const
{
    // Converted as the value is shown. The value type's own bound is no number that anybody chose, and in the value's
    // format it could run to dozens of digits.
    const double shown = RawToEngineering(raw);
    return ofValueType ? text::FormatGeneral(shown) : FormatValue(shown);
}

double CNumericParameter::EngineeringToRaw(double engineering) const
{
    return m_options->converter ? m_options->converter->EngineeringToRaw(engineering)
                                : engineering / m_options->scale - m_options->offset;
}

double CNumericParameter::RawToEngineering(double raw) const
{
    return m_options->converter ? m_options->converter->RawToEngineering(raw)
                                : (raw + m_options->offset) * m_options->scale;
}

double CNumericParameter::GetEngineeringNumber() const
{
    return RawToEngineering(GetValueWrapper().GetDouble());
}

std::wstring CNumericParameter::FormatValue(double value) const
{
    return FormatNumber(value, *m_options->format, GetValueType());
}

std::wstring CNumericParameter::GetValueText() const
{
    const double value = GetEngineeringNumber();
    if (!IsFloatingPointType(GetValueType()) || std::isfinite(value)) {
        return FormatValue(value);
    }
    if (std::isnan(value)) {
        return L"-/-";
    }
    return value > 0 ? L">>>" : L"<<<";
}

bool CNumericParameter::SetFromEngineeringValue(const std::wstring& text, std::wstring& message)
{
    double raw = 0;
    try {
        raw = EngineeringToRaw(CConversions::to_double(text));
    } catch (...) {
        message = GetInvalidNumberText();
        return false;
    }

    if (!Store(raw)) {
        message = GetOutOfRangeText();
        return false;
    }
    if (std::optional<std::wstring> refusal = RefusalOf(raw)) {
        message = std::move(*refusal);
        return false;
    }
    return true;
}

std::optional<std::wstring> CNumericParameter::RefusalOf(double raw) const
{
    return IsInRange(raw) ? std::nullopt : std::optional(GetOutOfRangeText());
}

bool CNumericParameter::CheckValue(std::wstring& message) const
{
    if (!IsValueInRange()) {
        message = GetOutOfRangeText();
        return false;
    }
    return RunValidator(message);
}

std::optional<std::wstring> CNumericParameter::RefusalOutside(const CNumericRange& limit, ValueImage image) const
{
    return Contains(limit, GetValueWrapper().GetDoubleIn(image)) ? std::nullopt
                                                                 : std::optional(GetOutOfRangeText(limit));
}

std::wstring CNumericParameter::GetOutOfRangeText(const CNumericRange& range) const
{
    // An unbounded side is bounded by the value type all the same.
    return text::Format(GetLanguageText(L"EDMERROR_ENGINEERING_VALUE_OUT_OF_RANGE_FORMATTED"), GetMinimumText(range),
                        GetMaximumText(range));
}

std::wstring CNumericParameter::GetInvalidNumberText() const
{
    return GetLanguageText(L"EDMERROR_INVALID_NUMBER_FORMAT");
}
