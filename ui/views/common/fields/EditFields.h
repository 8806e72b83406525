#pragma once

#include "ui/shell/support/EntryCheck.h"
#include "ui/views/common/fields/Field.h"

#include <optional>

/// An edit control, which is checked when the user leaves it, and whose text is passed on as it stands.
class CEditField : public CField {
protected:
    CEditField(CPageView& view, const FieldRow& row, const win::Box& line, int width);

    bool Send(Reach reach) override;
    std::function<void()> KeepEntry() const override;
};

/// A text. It counts as changed once the user has been in it.
class CTextField final : public CEditField {
public:
    CTextField(CPageView& view, const FieldRow& row, const win::Box& line)
        : CEditField(view, row, line, FieldWidth::kWide)
    {
    }

    void Show() override { Support().ShowStringValue(Parameter(), Control()); }
    void Check() override { Mark(Marker::Changed); }

private:
    /// Without the white space at its ends, which the set's value shows without.
    bool ShowsValueOfSet() override;
};

struct NumberLimits {
    double minimum;
    double maximum;
};

/// A number. Its decimal point is "." in every locale, as it is the DTM's. What the user is still typing has not
/// been checked, and is never passed on.
class CNumberField final : public CEditField {
public:
    CNumberField(CPageView& view, const FieldRow& row, const win::Box& line, EntryMode mode)
        : CEditField(view, row, line, FieldWidth::kNumber), m_mode(mode)
    {
    }

    /// 0 when the text is no number.
    double Value() const;
    bool HoldsNumber() const;
    /// Replaces the text, and checks it.
    void Enter(double value);
    /// Puts back the number that the field showed or was checked with last, and checks it again.
    void GoBack();
    /// In place of the parameter's own range, which stands where `limits` gives none. It is asked at every check.
    void SetLimits(std::function<std::optional<NumberLimits>()> limits) { m_limits = std::move(limits); }

    void Show() override;
    void Check() override;

private:
    void Remember() override { m_reference = Value(); }
    /// As numbers: the set writes its own digits.
    bool ShowsValueOfSet() override;
    bool Send(Reach reach) override { return Control().Text() == m_settled && CEditField::Send(reach); }

    EntryMode m_mode;
    std::function<std::optional<NumberLimits>()> m_limits;
    double m_reference = 0;
    /// The text that was last shown or checked.
    std::wstring m_settled;
    /// The same, as long as it was a number.
    std::wstring m_number;
};
