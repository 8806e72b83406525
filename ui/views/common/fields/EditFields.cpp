#include "ui/views/common/fields/EditFields.h"

#include "platform/text/Numbers.h"
#include "platform/text/Strings.h"

CEditField::CEditField(CPageView& view, const FieldRow& row, const win::Box& line, int width)
    : CField(view, row, AddLabelledItem(view, row, line, win::kind::kEdit, width), EN_KILLFOCUS)
{
}

bool CEditField::Send(Reach reach)
{
    return reach == Reach::Device ? Support().ApplyEditValue(Parameter(), Control(), Icon())
                                  : Support().SetEditValue(Parameter(), Control(), Icon());
}

std::function<void()> CEditField::KeepEntry() const
{
    return [control = Control(), entry = Control().Text()] { control.SetText(entry); };
}

bool CTextField::ShowsValueOfSet()
{
    return text::Trim(Control().Text()) == Support().GetStringValue(Parameter());
}

double CNumberField::Value() const
{
    return text::TryParseDouble(Control().Text()).value_or(0);
}

bool CNumberField::HoldsNumber() const
{
    return text::TryParseDouble(Control().Text()).has_value();
}

void CNumberField::Enter(double value)
{
    // Few enough digits to hide what binary fractions add to a difference.
    constexpr int kDigits = 14;
    Control().SetText(text::FormatGeneral(value, kDigits));
    Check();
}

void CNumberField::GoBack()
{
    Control().SetText(m_number);
    Check();
}

bool CNumberField::ShowsValueOfSet()
{
    const std::optional<double> entry = text::TryParseDouble(Control().Text());
    return entry && entry == text::TryParseDouble(text::Trim(Support().GetNumericValueText(Parameter())));
}

void CNumberField::Show()
{
    Support().ShowNumericValue(Parameter(), Control());
    m_settled = Control().Text();
    m_number = m_settled;
}

void CNumberField::Check()
{
    m_settled = Control().Text();
    if (HoldsNumber()) {
        m_number = m_settled;
    }
    const NumericEntry entry{Control(), Icon(), m_reference, m_mode};
    if (const std::optional<NumberLimits> limits = m_limits ? m_limits() : std::nullopt) {
        CheckNumericEntryInRange(View(), entry, limits->minimum, limits->maximum);
    } else {
        CheckNumericEntry(View(), entry, Support().Describe<CNumericParameterDescriptor>(Parameter()));
    }
}
