#include "ui/toolkit/controls/FdtOptionControl.h"

#include "platform/xml/Node.h"

void CFdtOptionControl::SetOrientation(bool horizontal, uint32_t itemsEachLine)
{
    m_horizontal = horizontal;
    m_itemsEachLine = itemsEachLine == 0 ? kOneLine : itemsEachLine;
}

void CFdtOptionControl::SetChoices(CChoiceCollection choices)
{
    m_choices = std::move(choices);
    if (m_choices.GetSelected().IsEmpty()) {
        m_choices.SelectByTag(m_choices.GetAt(0).GetTag());
    }
}

void CFdtOptionControl::Create()
{
    const win::Box first = CreateLabelAndIcon();
    uint32_t count = 0;
    int line = 0;
    int place = 0;
    for (const CChoice& choice : m_choices) {
        const int column = m_horizontal ? place : line;
        const int row = m_horizontal ? line : place;
        AddButton(choice.GetCaption(),
                  first.Shifted(column * (first.width + kSpacing), row * (first.height + kSpacing)),
                  BS_AUTORADIOBUTTON | (count == 0 ? WS_GROUP | WS_TABSTOP : 0));
        ++place;
        if (EndsLine(++count)) {
            ++line;
            place = 0;
        }
    }
    RefreshTicks();
}

bool CFdtOptionControl::EndsLine(uint32_t buttonCount) const
{
    // The first button never stands alone on its line.
    return buttonCount > 1 && buttonCount % m_itemsEachLine == 0;
}

void CFdtOptionControl::ReadValue(const xml::Node& controlData)
{
    m_choices.SelectByTag(controlData.Attribute(L"value", m_choices.GetAt(0).GetTag()));
    RefreshTicks();
    ReadEnabled(controlData);
}

bool CFdtOptionControl::IsSet(size_t index) const
{
    const CChoice& current = m_choices.GetSelected();
    return !current.IsEmpty() && m_choices.GetAt(static_cast<int>(index)).GetTag() == current.GetTag();
}

void CFdtOptionControl::OnButtonClicked(size_t index, bool checked)
{
    if (!checked || IsSet(index)) {
        return;
    }
    m_choices.SelectByTag(m_choices.GetAt(static_cast<int>(index)).GetTag());
    COptionSetEvent event(GetEventSource(), m_choices.GetSelected());
    Report(event);
    UpdateStatusIndicator();
}
