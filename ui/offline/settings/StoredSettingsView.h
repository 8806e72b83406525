#pragma once

#include "ui/views/common/fields/FieldSet.h"

/// A page of the stored configuration. It shows what the parameter set holds, and is loaded whenever it is shown. What
/// the user has finished entering goes into the set at once, as an edit that lives until it is applied or discarded; a
/// field is marked as changed while the set holds an edit of its parameter, as the DTM says. Apply sets the fields that
/// are marked as changed, and has the DTM take them over. A value that the DTM refuses never enters the set, and the
/// field shows the set's value again once the DTM tells of it.
class CStoredSettingsView : public CPageView {
public:
    void Activate() override;
    void OnDataNotification(NotificationKind kind, const std::wstring& text) override;
    /// What the page's Apply button does; the frame's Apply action does the same while the page is shown.
    void Apply();

protected:
    CStoredSettingsView(CGlobalSupport& support, PageTitle title, int applyId)
        : CPageView(support, title), m_applyId(applyId)
    {
        m_fields.SetEachEntry();
    }

    /// Puts the page's values into the parameter set.
    virtual void SetValues() = 0;
    virtual bool IsReadOnly() const;

    // A page with more than fields extends these three.
    virtual void Load();
    /// Shows a value that the DTM reports anew, marked as changed while the set holds an edit of it.
    virtual void Show(Param::Id parameter);
    virtual void DisableEntries();

    void AddApplyButton();
    void AddBackAndApplyButtons(int backId, const wchar_t* backTipKey = L"TT_DBV_BUTTON_CONFIGURATION");

    CFieldSet& Fields() { return m_fields; }
    /// Numbers and choices, in this order.
    void SetOfflineValues(std::initializer_list<Param::Id> parameters) const;
    /// Without the white space at its ends, which also leaves the field.
    void SetOfflineTextValue(Param::Id parameter) const;

private:
    void OfferApply() const;

    int m_applyId;
    CFieldSet m_fields{*this, [this] { OfferApply(); }};
};
