#pragma once

#include "ui/views/common/fields/Field.h"

/// A drop-down list of the choices of an enumeration, in their order.
class CChoiceField : public CField {
public:
    CChoiceField(CPageView& view, const FieldRow& row, const win::Box& line,
                 win::ControlKind kind = win::kind::kDropDownList);

    /// -1 while nothing is selected.
    int Position() const { return List().Selection().value_or(-1); }
    /// Makes the first choice, which stands for "undefined", an invalid entry with this tip.
    void RefuseFirstChoice(const wchar_t* tipKey) { m_refusalKey = tipKey; }

    void Show() override;
    void Check() override;

protected:
    win::ComboBox List() const { return Control().Hwnd(); }
    /// Where the selected entry stands among the parameter's choices.
    virtual int ChoicePosition() const { return Position(); }

private:
    void Remember() override { m_reference = Position(); }
    bool Send(Reach reach) override;
    bool ShowsValueOfSet() override { return ChoicePosition() == Support().GetEnumIndex(Parameter()); }
    std::function<void()> KeepEntry() const override;

    int m_reference = -1;
    const wchar_t* m_refusalKey = nullptr;
};

/// A check box for an enumeration of 0 and 1. The row's label is its text.
class CCheckField final : public CField {
public:
    CCheckField(CPageView& view, const FieldRow& row, const win::Box& line);

    bool IsChecked() const { return Box().IsChecked(); }

    void Show() override { Box().SetChecked(Support().GetEnumValueU8(Parameter()) & 1); }
    void Check() override { Icon().MarkChanged(IsChecked() != m_reference); }

private:
    win::Button Box() const { return Control().Hwnd(); }
    void Remember() override { m_reference = IsChecked(); }
    bool Send(Reach reach) override;
    bool ShowsValueOfSet() override { return IsChecked() == ((Support().GetEnumValueU8(Parameter()) & 1) != 0); }
    std::function<void()> KeepEntry() const override;

    bool m_reference = false;
};
