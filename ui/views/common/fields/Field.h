#pragma once

#include "ui/views/common/fields/FieldRow.h"

/// Binds an entry control to a parameter. It remembers what the control held when it was last loaded or passed on, and
/// marks it, on its state icon, as unchanged, changed or invalid. Only a field marked as changed is ever passed on.
/// A field whose entries go into the parameter set at once (SetEntry, Follow) is marked as changed by what the set
/// holds instead: while the set holds an edit of its parameter.
///
/// Fields are made by a CFieldSet.
class CField {
public:
    virtual ~CField() = default;

    const FieldRow& Row() const { return m_row; }
    win::WindowHandle Control() const { return m_control; }
    CStateIcon Icon() const { return m_icon; }
    bool IsChanged() const { return m_icon.IsChanged(); }
    bool IsValid() const { return m_icon.GetMarker() != Marker::Invalid; }
    void Enable(bool enable) const { m_control.Enable(enable); }

    /// Shows the parameter's value, and leaves the reference value and the marker alone.
    virtual void Show() = 0;
    /// Shows the parameter's value, which becomes the reference. That ends an invalid entry.
    void Load();
    /// The same, but a change of the user's stays in the control, marked by how it differs from the value now read.
    void Reload();
    /// Sets the marker by what the control holds now.
    virtual void Check() = 0;
    void Unmark() { Mark(Marker::Unchanged); }
    /// The entry is the user's change again, as when the write that it was passed on with did not reach the device.
    void Remark() { Mark(Marker::Changed); }

    /// Puts a changed entry into the parameter set. False, with the marker as it was, when there is none or the DTM
    /// refuses it.
    bool Set() { return PassOn(Reach::ParameterSet); }
    /// The same, and queues it for the device.
    bool Apply() { return PassOn(Reach::Device); }
    /// Puts a valid entry into the parameter set whatever its marker, also one that takes the value back, and marks the
    /// field by what the set then holds. False, with the entry left as it was, when the DTM refuses it.
    bool SetEntry();
    /// Shows what the set holds, and marks the field as changed while the set holds an edit of the parameter. The
    /// control keeps the user's entry while that is the edit, however the set writes the value ("9.5" for "9.50").
    /// For a value that the DTM reports anew, and for a page that is shown.
    void Follow();
    /// From now on SetEntry marks each entry as changed, whatever the set makes of it.
    void MarkEachEntry() { m_markEachEntry = true; }
    /// The field is passed on only while this holds.
    void SetCondition(std::function<bool()> condition) { m_condition = std::move(condition); }

    /// Runs `handler` whenever the user has edited the field, after its marker is set.
    void OnEdited(std::function<void()> handler) { m_onEdited = std::move(handler); }

protected:
    enum class Reach { ParameterSet, Device };

    /// `editCode` is the notification by which the control tells of an edit.
    CField(CPageView& view, const FieldRow& row, win::WindowHandle control, UINT editCode);

    /// Takes what the control holds as the reference value.
    virtual void Remember() {}
    /// Whether the control's entry stands for the value that the set holds, however that is written.
    virtual bool ShowsValueOfSet() = 0;
    /// Answers what puts the control's entry of now back.
    virtual std::function<void()> KeepEntry() const = 0;
    virtual bool Send(Reach reach) = 0;

    void Mark(Marker marker, const std::wstring& tip = {});
    CPageView& View() const { return m_view; }
    CGlobalSupport& Support() const { return m_view.Support(); }
    Param::Id Parameter() const { return m_row.parameter; }

private:
    friend class CFieldSet;

    bool PassOn(Reach reach);
    /// Changed while the set holds an edit of the parameter; an invalid entry stays marked as such.
    void MarkBySet(bool edited);
    void HandleEdit();

    CPageView& m_view;
    FieldRow m_row;
    win::WindowHandle m_control;
    CStateIcon m_icon;
    UINT m_editCode;
    std::function<bool()> m_condition;
    std::function<void()> m_onEdited;
    bool m_markEachEntry = false;
    bool m_setting = false;
};
