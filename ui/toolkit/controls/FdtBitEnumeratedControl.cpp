#include "ui/toolkit/controls/FdtBitEnumeratedControl.h"

#include "platform/xml/Node.h"
#include "ui/toolkit/utilities/Conversions.h"
#include "ui/toolkit/utilities/SystemAccess.h"

#include <algorithm>

namespace {

/// What a check box needs beside its label.
constexpr int kTickAndMargins = 25;

} // namespace

void CFdtBitEnumeratedControl::Create()
{
    int widestLabel = 0;
    for (const CBitEnumerator& bit : m_enumerators) {
        widestLabel = std::max(widestLabel, GetTextWidth(GetViewWindow(), bit.GetLabel(), DefaultGuiFont()));
    }

    win::Box box = CreateLabelAndIcon();
    box.width = widestLabel + kTickAndMargins;
    for (const CBitEnumerator& bit : m_enumerators) {
        const CCaptionedButton& checkBox = AddButton(bit.GetLabel(), box, WS_TABSTOP | BS_AUTOCHECKBOX);
        SetToolTip(checkBox, bit.GetTooltip());
        SetToolTip(checkBox.GetCaptionWindow(), bit.GetTooltip());
        box.y = box.Bottom() + kSpacing;
    }
}

void CFdtBitEnumeratedControl::ReadValue(const xml::Node& controlData)
{
    ReadValidator(controlData);
    if (!IsAvailable()) {
        ShowValue(0);
    } else if (const auto value = text::TryParseInteger<uint32_t>(controlData.Attribute(L"value"))) {
        ShowValue(*value);
    }
    // For bits the DTM gives the semantic error under another name.
    if (const auto inconsistency = controlData.FindAttribute(L"inconsistentFlag")) {
        SetSemanticError(*inconsistency);
    } else {
        ClearSemanticError();
    }
    ReadEnabled(controlData);
}

void CFdtBitEnumeratedControl::ShowValue(uint32_t value)
{
    m_value = value;
    RefreshTicks();
}

std::wstring CFdtBitEnumeratedControl::GetEntry() const
{
    return LongToBstr(static_cast<int32_t>(m_value));
}

bool CFdtBitEnumeratedControl::IsSet(size_t index) const
{
    const uint32_t bits = m_enumerators[index].GetValue();
    return (m_value & bits) == bits;
}

void CFdtBitEnumeratedControl::OnButtonClicked(size_t index, bool checked)
{
    const uint32_t bits = m_enumerators[index].GetValue();
    const uint32_t before = m_value;
    // Boxes may share bits, so the others follow.
    ShowValue(checked ? before | bits : before & ~bits);
    if (m_value != before) {
        CBitEnumSetEvent event(GetEventSource(), m_value, CheckInput());
        Report(event);
    }
    UpdateStatusIndicator();
}
