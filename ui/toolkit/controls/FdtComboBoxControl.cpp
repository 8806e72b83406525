#include "ui/toolkit/controls/FdtComboBoxControl.h"

#include "platform/xml/Node.h"

namespace {

constexpr win::ControlKind kList{
    WC_COMBOBOXW, WS_VISIBLE | WS_CLIPCHILDREN | WS_VSCROLL | WS_TABSTOP | CBS_DROPDOWNLIST, WS_EX_CLIENTEDGE};
constexpr int kDroppedLines = 7;
constexpr WPARAM kSelectionField = static_cast<WPARAM>(-1);

} // namespace

CFdtComboBoxControl::CFdtComboBoxControl(const ControlContext& context)
    : CInputControlBase(context, kFieldSize),
      m_list({}, [this](const win::Message& message) { return OnReflected(message); })
{
}

void CFdtComboBoxControl::Create()
{
    const win::Box box = CreateLabelAndIcon();
    CreateChild(m_list, kList, box);
    CreateUnit(box);
    // The current common controls size the open list by this number, the older ones by the window's height.
    m_list.Send(CB_SETMINVISIBLE, kDroppedLines);
}

void CFdtComboBoxControl::SetChoices(CChoiceCollection choices)
{
    m_choices = std::move(choices);
    List().Clear();
    for (const CChoice& choice : m_choices) {
        List().Add(choice.GetCaption());
    }
}

void CFdtComboBoxControl::ReadValue(const xml::Node& controlData)
{
    if (const xml::Node collection = controlData.Select(L".//ChoiceCollection")) {
        if (CChoiceCollection offered = CChoiceCollection::Read(collection); offered != m_choices) {
            SetChoices(std::move(offered));
        }
    }
    const auto value = controlData.FindAttribute(L"value");
    List().Select(value ? m_choices.SelectByTag(*value) : CChoiceCollection::kNoSelection);
    ReadEnabled(controlData);
    ReadVisible(controlData);
}

win::Reply CFdtComboBoxControl::OnReflected(const win::Message& message)
{
    if (message.id != WM_COMMAND) {
        return {};
    }
    if (message.Code() == CBN_SELCHANGE && !AreEventsBlocked()) {
        OnSelectionChanged();
    } else if (message.Code() == CBN_DROPDOWN) {
        SizeDroppedList();
    }
    return 0;
}

void CFdtComboBoxControl::OnSelectionChanged()
{
    const int index = List().Selection().value_or(CChoiceCollection::kNoSelection);
    CComboBoxSetEvent event(GetEventSource(), m_choices.GetAt(index), index);
    Report(event);
    UpdateStatusIndicator();
}

void CFdtComboBoxControl::SizeDroppedList() const
{
    win::Box bounds = m_list.Bounds();
    bounds.height = kDroppedLines * static_cast<int>(m_list.Send(CB_GETITEMHEIGHT, kSelectionField));
    m_list.Move(bounds);
}
