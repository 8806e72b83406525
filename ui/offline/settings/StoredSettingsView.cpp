#include "ui/offline/settings/StoredSettingsView.h"

#include "platform/text/Strings.h"
#include "ui/offline/OfflineViewIds.h"
#include "ui/toolkit/host/IUIController.h"

void CStoredSettingsView::Activate()
{
    CPageView::Activate();
    if (IsReadOnly()) {
        DisableEntries();
    }
    Load();
    OfferApply();
}

void CStoredSettingsView::OnDataNotification(NotificationKind kind, const std::wstring& text)
{
    if (kind == NotificationKind::ValueSet) {
        Show(StringToULongNoCheck(text));
    }
}

bool CStoredSettingsView::IsReadOnly() const
{
    return !Controller().IsEditAllowed() || Controller().GetUserLevel() == kOperatorUserLevel;
}

void CStoredSettingsView::Load()
{
    for (const auto& field : m_fields.All()) {
        field->Follow();
    }
}

void CStoredSettingsView::Show(Param::Id parameter)
{
    for (const auto& field : m_fields.All()) {
        if (field->Row().parameter == parameter) {
            field->Follow();
        }
    }
}

void CStoredSettingsView::DisableEntries()
{
    for (const auto& field : m_fields.All()) {
        field->Enable(false);
    }
}

void CStoredSettingsView::AddApplyButton()
{
    AddActionButtons({{m_applyId, L"IDC_BUTTON_APPLY", L"IDC_BUTTON_APPLYOFFLINETIP", [this] { Apply(); }}});
}

void CStoredSettingsView::AddBackAndApplyButtons(int backId, const wchar_t* backTipKey)
{
    AddBackButton(backId, OfflineViewId::kConfiguration, backTipKey, L"");
    AddApplyButton();
}

void CStoredSettingsView::SetOfflineValues(std::initializer_list<Param::Id> parameters) const
{
    for (const Param::Id parameter : parameters) {
        m_fields.Of(parameter).Set();
    }
}

void CStoredSettingsView::SetOfflineTextValue(Param::Id parameter) const
{
    CField& field = m_fields.Of(parameter);
    field.Control().SetText(text::Trim(field.Control().Text()));
    field.Set();
}

void CStoredSettingsView::OfferApply() const
{
    Item(m_applyId).Enable(!IsReadOnly() && m_fields.AreValid());
}

void CStoredSettingsView::Apply()
{
    // The frame's Apply action comes also to a page that only shows the set.
    if (!IsReadOnly()) {
        SetValues();
    }
    Support().ManageEditSession(SessionCommand::Apply);
}
