#include "gui-offline/model/EditModel.h"

#include "platform/com/Bstr.h"
#include "ui/offline/OfflineViewIds.h"
#include "ui/offline/settings/StoredSettingsView.h"
#include "ui/shell/areas/IIdentificationArea.h"
#include "ui/toolkit/host/INavigationArea.h"
#include "ui/toolkit/host/IStatusArea.h"
#include "ui/toolkit/host/IUIController.h"
#include "ui/toolkit/utilities/XmlAccess.h"
#include "ui/widgets/Theme.h"

namespace {

using namespace OfflineViewId;

struct Entry {
    int viewId;
    const wchar_t* key;
    int parent;
};

constexpr Entry kEntries[] = {
    {kRoot, L"MAINNODEOFFLINE", kNoView},

    {kConfiguration, L"NavNode_Configuration", kRoot},
    {kActuator, L"NavNode_Actuator", kConfiguration},
    {kEsdSettings, L"NavNode_ESDSettings", kConfiguration},
    {kUnits, L"NavNode_Units", kConfiguration},
    {kValve, L"NavNode_Valve", kConfiguration},

    {kDiagnostics, L"NavNode_Diagnostics", kRoot},
    {kTravelHistogram, L"NavNode_Travel_Histogram", kDiagnostics},
    {kPartialStrokeTest, L"NavNode_PST", kDiagnostics},
    {kDataLogger, L"NavNode_DataLogger", kDiagnostics},
};

} // namespace

void CEditModel::Start()
{
    if (const com::Ptr<IParameterAccess> access = QueryParameterAccess()) {
        long viewType = ToWire(ViewType::Default);
        com::Check(access->SetupMode(com::Bstr(GetFunctionCall()).Get(), &viewType));
        m_viewType = static_cast<ViewType>(viewType);
    }
    // The views edit the stored configuration, whatever the function.
    StartProduct(ViewType::Offline, L"TarqoPlusTemp");
    if (HasSupport()) {
        RefreshUserInterface();
        ManageEditSession(SessionCommand::Start);
    }
}

bool CEditModel::UpdateUI(NotificationKind kind, const std::wstring& value)
{
    if (kind == NotificationKind::DtmInfo && HasSupport() &&
        !LoadXmlFromString(value).ValueAt(L"//@isDataSetLocked").empty()) {
        if (GetController()->IsDataSetLocked() != m_pagesEditLock) {
            RebuildPages();
        }
        return true;
    }
    return CProductEditModel::UpdateUI(kind, value);
}

bool CEditModel::OnAction(CActionEvent& event)
{
    if (event.GetActionId() == FrameAction::kApplyOffline) {
        // A page's Apply sets what it shows before the set is taken over, and marks its fields as applied.
        IUIController& controller = *GetController();
        if (auto* page = dynamic_cast<CStoredSettingsView*>(controller.GetView(controller.GetActiveViewId()))) {
            page->Apply();
        } else {
            ManageEditSession(SessionCommand::Apply);
        }
    } else if (event.GetActionId() == FrameAction::kDiscardAndCloseOffline) {
        DiscardAndClose();
    }
    return CProductEditModel::OnAction(event);
}

void CEditModel::ShowHelpPage(int viewId)
{
    ShowHelpContext(viewId == kRoot ? kConfiguration : viewId);
}

void CEditModel::RefreshUserInterface()
{
    const int remembered = GetController()->GetActiveViewId();
    ApplyDeviceIdentification();
    const int first = Tree().FindItemByViewId(remembered) ? remembered : kActuator;
    ShowPagesOf(first);
    Tree().SelectViewId(first);
}

void CEditModel::RebuildPages()
{
    const int shown = GetController()->GetActiveViewId();
    ShowPagesOf(shown != kNoView ? shown : kActuator);
}

void CEditModel::ShowPagesOf(int viewId)
{
    IUIController& controller = *GetController();
    m_pagesEditLock = controller.IsDataSetLocked();
    if (IStatusArea* status = controller.GetStatusArea()) {
        // Without the lock for itself, the user interface finds the data set locked by somebody else.
        status->SetDataSource(m_pagesEditLock ? DataSource::DataSet : DataSource::DataSetLocked);
    }
    controller.RemoveAllViews();
    controller.ShowView(viewId);
    ReloadCurrentViewLayout();
}

void CEditModel::ApplyDeviceIdentification()
{
    BuildNavigationTree();
    ShowPictures();
    if (IIdentificationArea* area = GetController()->GetIdentificationArea()) {
        area->SetFirstLine(L"Kestrovane RV/JW");
        area->SetSecondLine(L"Actuator");
        area->SetThirdLine(L"Dravelton");
    }
    GetController()->SetSplitterPosition(kNavigationWidth);
    Tree().ExpandAll();
}

void CEditModel::BuildNavigationTree()
{
    // The pane is narrow: the longest entries fit only in small type, and without a column for the root's button.
    const win::WindowHandle window = Tree().GetTreeWindow();
    window.ModifyStyle(TVS_LINESATROOT, 0);
    window.SetFont(Theme::Font(Theme::Typeface::Small));

    for (const Entry& entry : kEntries) {
        const HTREEITEM parent = Tree().FindItemByViewId(entry.parent);
        Tree().InsertEntry(entry.viewId, Support().GetText(entry.key), parent ? parent : TVI_ROOT, TVI_LAST);
    }
}

void CEditModel::ReloadCurrentViewLayout()
{
    IUIController& controller = *GetController();
    const int viewId = controller.GetActiveViewId();
    controller.RemoveView(viewId);

    com::Bstr layout;
    com::Check(Support().ParameterAccess()->GetViewLayout(com::Bstr(GetProgId()).Get(), ToWire(m_viewType), viewId,
                                                          layout.Put()));
    controller.LoadLayout(std::wstring(layout.View()));
    controller.ShowView(viewId);
}
