#pragma once

#include "ui/views/common/fields/FieldSet.h"

/// A page of the stored configuration. It is loaded whenever it is shown, which drops what was not applied. Apply sets
/// the fields that are marked as changed, and has the DTM take them over; a value that the DTM refuses stays marked.
class CStoredSettingsView : public CPageView {
public:
    void Activate() override;
    void OnDataNotification(NotificationKind kind, const std::wstring& text) override;

protected:
    CStoredSettingsView(CGlobalSupport& support, PageTitle title, int applyId)
        : CPageView(support, title), m_applyId(applyId)
    {
    }

    /// Puts the page's values into the parameter set.
    virtual void SetValues() = 0;
    virtual bool IsReadOnly() const;

    // A page with more than fields extends these three.
    virtual void Load();
    /// Shows a value that the DTM reports anew, and leaves its marker alone.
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
    void Apply();

    int m_applyId;
    CFieldSet m_fields{*this, [this] { OfferApply(); }};
};
