#include "ui/views/common/fields/ChoiceFields.h"

CChoiceField::CChoiceField(CPageView& view, const FieldRow& row, const win::Box& line, win::ControlKind kind)
    : CField(view, row, AddLabelledItem(view, row, line, kind, FieldWidth::kWide), CBN_SELCHANGE)
{
    Support().FillComboWithChoices(List(), Parameter());
}

void CChoiceField::Show()
{
    List().Select(Support().GetEnumIndex(Parameter()));
}

void CChoiceField::Check()
{
    if (m_refusalKey && Position() == 0) {
        Mark(Marker::Invalid, View().GetText(m_refusalKey));
    } else {
        Mark(Position() == m_reference ? Marker::Unchanged : Marker::Changed);
    }
}

bool CChoiceField::Send(Reach reach)
{
    return reach == Reach::Device ? Support().ApplyEnumSelection(Parameter(), ChoicePosition(), Icon())
                                  : Support().SetEnumSelection(Parameter(), ChoicePosition(), Icon());
}

std::function<void()> CChoiceField::KeepEntry() const
{
    return [list = List(), entry = Position()] { list.Select(entry); };
}

CCheckField::CCheckField(CPageView& view, const FieldRow& row, const win::Box& line)
    : CField(view, row,
             view.AddItem({row.id, win::kind::kCheckBox, Page::Cell(line, FieldWidth::kLabel, FieldWidth::kWide),
                           row.label.key, row.tipKey}),
             BN_CLICKED)
{
}

bool CCheckField::Send(Reach reach)
{
    const bool sent = Support().SetCheckBoxValue(Parameter(), Box(), Icon()) &&
                      (reach == Reach::ParameterSet || Support().RequestWrite(Parameter()));
    Icon().MarkChanged(!sent);
    return sent;
}

std::function<void()> CCheckField::KeepEntry() const
{
    return [box = Box(), entry = IsChecked()] { box.SetChecked(entry); };
}
