#include "gui-online/model/EditModel.h"

#include "gui-online/model/NavigationTree.h"
#include "platform/com/Bstr.h"
#include "ui/shell/areas/IIdentificationArea.h"
#include "ui/toolkit/host/INavigationArea.h"
#include "ui/toolkit/host/IStatusArea.h"
#include "ui/toolkit/host/IUIController.h"
#include "ui/toolkit/model/UIEvents.h"
#include "ui/toolkit/utilities/XmlAccess.h"
#include "ui/views/common/ViewIds.h"

namespace {

constexpr double kNavigationShare = 0.25;
/// The view that takes the ControlData documents which the DTM sends unasked.
constexpr int kControlDataView = 10;

/// Observers and operators get the dashboard alone.
bool MaySeeAllViews(std::wstring_view userLevel)
{
    return userLevel != kObserverUserLevel && userLevel != kOperatorUserLevel;
}

} // namespace

void CEditModel::Start()
{
    StartProduct(ViewType::Online, L"KestrovanePB");
    m_consistencyUploader.Initialize(*GetController(), QueryParameterAccess().Get(), GetTextResource(), GetProgId());
    GetController()->SetSplitterProportion(kNavigationShare);
    m_treeShown = false;
    if (HasSupport()) {
        LoadDeviceItems();
    }
}

bool CEditModel::UpdateUI(NotificationKind kind, const std::wstring& value)
{
    if (!HasSupport()) {
        return false;
    }
    switch (kind) {
    case NotificationKind::ValueSet:
        OnValueRead(StringToULongNoCheck(value));
        return true;
    case NotificationKind::CommunicationChanged:
        if (const CommunicationChange change{StringToUInt16(value)}; change == CommunicationChange::Set) {
            TakeDown();
        } else if (change == CommunicationChange::Restarted) {
            Restart();
        }
        return true;
    case NotificationKind::ControlData:
        GetController()->UpdateViewControls(kControlDataView, value);
        return true;
    default:
        return CProductEditModel::UpdateUI(kind, value);
    }
}

void CEditModel::Refresh()
{
    if (MethodProxy().IsRunning()) {
        MethodProxy().OnNotification(NotificationKind::ValueRefreshed, {});
    } else {
        LoadDeviceItems();
    }
}

bool CEditModel::OnAction(CActionEvent& event)
{
    if (event.GetActionId() == FrameAction::kApplyOnline) {
        Support().ManageEditSession(SessionCommand::Apply);
    } else if (event.GetActionId() == FrameAction::kDiscardAndClose) {
        DiscardAndClose();
    }
    return CProductEditModel::OnAction(event);
}

void CEditModel::AbortViewReads()
{
    VARIANT_BOOL ignored = VARIANT_FALSE;
    com::Check(Support().ParameterAccess()->AbortReadRequests(com::Bstr(GetProgId()).Get(), VARIANT_FALSE, &ignored));
}

void CEditModel::EndEditSession()
{
    Support().ManageEditSession(SessionCommand::End, kCancelConsistencyUpload);
}

void CEditModel::ShowHelpPage(int viewId)
{
    // The DTM picks the help file by the type.
    Support().SetItem(L"SetActType", ByteToBstr(Support().Device().type.code));
    ShowHelpContext(viewId == ViewId::kRoot ? ViewId::kDashboard : viewId);
}

void CEditModel::LoadDeviceItems()
{
    if (IStatusArea* status = GetController()->GetStatusArea()) {
        status->SetDataSource(DataSource::Device);
    }
    com::Bstr info;
    com::Check(GetBaseServices()->GetDTMInfo(info.Put()));
    if (LoadXmlFromString(info.View()).ValueAt(L"//@state") == L"CommunicationSet") {
        Support().ManageEditSession(SessionCommand::Start);
    }
    m_treeType.reset();
    AddRootEntries(Tree(), Support().Texts());
    ShowPictures();
    GetController()->SetSplitterPosition(kNavigationWidth);
}

void CEditModel::OnValueRead(Param::Id id)
{
    if (id == Param::kSerialNumber) {
        IdentifyDevice();
    }
}

void CEditModel::IdentifyDevice()
{
    // The news of a read can come after a new connection has made what it read unknown, and then the identity check on
    // that connection tells the type anew. A type that the DTM learnt too long ago is no better: the tree stays as it
    // is until a fresh one comes.
    if (!Support().IsAvailable(Param::kActuatorId)) {
        return;
    }
    const ActuatorType type = Support().Device().type;
    // A new connection may have reached an actuator of another type, whose views the tree offers then in place of the
    // old device's.
    if (m_treeType && *m_treeType != type.code) {
        EmptyTree();
        AddRootEntries(Tree(), Support().Texts());
    }
    if (!m_treeType) {
        m_treeType = type.code;
        if (MaySeeAllViews(GetExtraText())) {
            BuildNavigationTree(Tree(), Support().Texts(), type);
        }
    }
    ShowIdentification();
    if (!std::exchange(m_treeShown, true)) {
        // The DTM's own identity check can bring the answer before the root page has asked for the boards.
        std::ignore = Support().RequestRead(Param::kHardwareOptions);
        Tree().ExpandAll();
        Tree().SelectViewId(ViewId::kDashboard);
    } else if (!Support().IsAvailable(Param::kHardwareOptions)) {
        // After a new connection the boards are those of the device before until the one that it reached tells its own;
        // and boards that the DTM learnt too long ago are read again with them.
        std::ignore = Support().RequestRead(Param::kHardwareOptions);
    }
}

void CEditModel::ShowIdentification()
{
    const auto labelled = [this](std::wstring_view key, Param::Id id) {
        return Support().GetText(key) + L' ' + Support().GetStringValue(id);
    };
    const std::wstring model = labelled(L"ACTMODEL", Param::kModelNumber);
    const std::wstring serial = labelled(L"IDC_DEVIDENT_STATIC_SERIAL_NO", Param::kSerialNumber);
    if (IIdentificationArea* area = GetController()->GetIdentificationArea()) {
        area->SetFirstLine(L"Kestrovane RV/JW\t\t   " + model);
        area->SetSecondLine(L"Actuator\t\t\t     " + serial);
        area->SetThirdLine(L"Dravelton\t\t\t     ");
    }
}

void CEditModel::TakeDown()
{
    EmptyTree();
    Support().SetItem(L"RESTARTGUI");
}

void CEditModel::EmptyTree()
{
    // Emptied without collapsing it first, which would show the view of every parent on the way to the root.
    Tree().DeleteAllEntries();
    GetController()->RemoveAllViews();
    m_treeType.reset();
    m_treeShown = false;
}

void CEditModel::Restart()
{
    m_treeType.reset();
    m_treeShown = false;
    AddRootEntries(Tree(), Support().Texts());
    // The selection must follow, or selecting the dashboard afterwards might be no change.
    Tree().SelectViewId(ViewId::kRoot);
    Support().NoteRestart();
    GetController()->ShowView(ViewId::kRoot);
}
