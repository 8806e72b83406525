/*
 * Runs one product window for the frame. StartProduct sets up the method proxy, creates the
 * support object if the DTM offers parameter access, and fills the toolbar. From then on a view
 * request is answered from the view table: the new view is built on the support object and handed
 * to the controller. Notifications and events that the model does not take itself go to the method
 * proxy, and events then to the base class. Terminate needs the support object to hand the
 * language back, so that object stays in place until the model itself goes.
 */
#include "ui/shell/model/ProductEditModel.h"

#include "platform/com/Bstr.h"
#include "platform/com/Handles.h"
#include "platform/com/Module.h"
#include "ui/shell/Resources.h"
#include "ui/shell/areas/IIdentificationArea.h"
#include "ui/shell/areas/IToolbarArea.h"
#include "ui/shell/views/ApplicationViewBase.h"
#include "ui/toolkit/host/IActionArea.h"
#include "ui/toolkit/host/ITextResource.h"
#include "ui/toolkit/host/IUIController.h"
#include "ui/toolkit/model/UIEvents.h"
#include "ui/toolkit/utilities/IconCache.h"
#include "ui/toolkit/utilities/SatelliteCalls.h"

bool CProductEditModel::UpdateUI(NotificationKind kind, const std::wstring& value)
{
    // True tells the caller that the notification was taken. For a method notification that is for
    // the proxy to say, so its answer is passed on unchanged.
    switch (kind) {
    case NotificationKind::CloseRequested:
        DiscardAndClose();
        return true;
    case NotificationKind::FreeView:
        // Here the value is the id of the view to remove, as text.
        GetController()->RemoveView(static_cast<int>(StringToUInt32(value)));
        return true;
    case NotificationKind::Method:
        return m_methodProxy.OnNotification(kind, value);
    default:
        return false;
    }
}

bool CProductEditModel::HandleEvent(CUIEventBase& event)
{
    // The proxy comes first, and an event that it takes never reaches the base class.
    return m_methodProxy.HandleEvent(event) || CEditModelBase2::HandleEvent(event);
}

// Both arguments are ignored: the page shown is that of the view active at the time of the call.
// Without a support object nothing happens, and where private dialogs are disabled
// MayShowPrivateDialog has already told the user.
void CProductEditModel::ShowHelp(int, int)
{
    if (m_support && m_support->MayShowPrivateDialog(*GetController())) {
        ShowHelpPage(GetController()->GetActiveViewId());
    }
}

void CProductEditModel::Terminate()
{
    // A method still running is cancelled first, while the support object and the edit session are
    // still there.
    if (m_methodProxy.IsRunning()) {
        m_methodProxy.CancelMethod();
    }
    // Without a support object no view was ever made and no language was switched, so only the
    // base class has work to do. Otherwise the queued reads are dropped before the session that
    // they belong to is ended.
    if (m_support) {
        AbortViewReads();
        m_support->RestoreLanguage();
        EndEditSession();
    }
    CEditModelBase2::Terminate();
}

bool CProductEditModel::OnAction(CActionEvent& event)
{
    IUIController& controller = *GetController();
    if (event.GetActionId() == FrameAction::kToggleNavigation) {
        controller.SetNavigationHidden(!controller.IsNavigationHidden());
    } else if (event.GetActionId() == FrameAction::kShowHelp) {
        ShowHelp(controller.GetActiveViewId(), 0);
    }
    // True even for an id that is neither of the two, so an override has to look for its own
    // actions before it calls this one.
    return true;
}

bool CProductEditModel::OnViewRequest(CViewRequestEvent& event)
{
    if (!m_support) {
        return false;
    }
    IUIController& controller = *GetController();
    // This comes before the lookup, so a request for an id that is not in the table drops the
    // queued reads as well.
    AbortViewReads();
    const auto entry = std::ranges::find(m_views, event.GetViewId(), &ViewEntry::id);
    if (entry == m_views.end()) {
        return false;
    }
    // The table's function returns a unique_ptr; it becomes shared here because the controller is
    // handed the view too.
    const std::shared_ptr<CApplicationViewBase> view = entry->make(*m_support);
    // Texts and controller are set before Create, so that they are in place while the window is
    // being built.
    view->SetTextResource(controller.GetTextResource());
    view->SetUIController(&controller);
    view->Create(controller.GetControllerWindow());
    // Lets screen readers and other programs tell which view this is.
    SetWindowLongPtrW(view->Hwnd(), GWLP_ID, entry->id);
    controller.AddView(entry->id, view);
    return true;
}

com::Ptr<IParameterAccess> CProductEditModel::QueryParameterAccess() const
{
    return QueryOptional<IParameterAccess>(GetBaseServices().Get());
}

void CProductEditModel::StartProduct(ViewType viewType, std::wstring_view userFolderName)
{
    // This may be empty. The proxy and the toolbar are set up all the same, and only the support
    // object is left out.
    const com::Ptr<IParameterAccess> access = QueryParameterAccess();
    m_methodProxy.Initialize(*GetController(), access.Get(), *this);
    m_methodProxy.SetProgId(GetProgId());
    // When the frame gives the control a new window, the support object is already there.
    if (access && !m_support) {
        // The language is stored and switched along with the creation of the support object, so a
        // further call for a new window does not do it a second time.
        m_support.emplace(access, viewType, *GetTextResource(), userFolderName).ApplyLanguage();
        // The frame's invoke id tells this window from another of the same user interface.
        m_support->SetRequester(GetProgId() + kWindowTagMark + GetInvokeId());
    }
    AddToolbarButtons();
}

CGlobalSupport& CProductEditModel::Support()
{
    // The throw is an operand of the conditional, so the result is still a reference to the member
    // and not a copy.
    return m_support ? *m_support : throw com::Error(E_POINTER);
}

INavigationArea& CProductEditModel::Tree() const
{
    INavigationArea* tree = GetController()->GetNavigationArea();
    return tree ? *tree : throw com::Error(E_POINTER);
}

void CProductEditModel::ShowPictures()
{
    // The three paths are read before an area is touched, so a missing support object throws with
    // both areas unchanged. An item that the DTM does not answer gives an empty path, which is set
    // like the others.
    const std::wstring suiteLogo = Support().GetItem(L"CardinetixPath");
    const std::wstring companyLogo = Support().GetItem(L"CompanyLogoPath");
    const std::wstring devicePicture = Support().GetItem(L"DeviceImagePath");
    if (IIdentificationArea* identification = GetController()->GetIdentificationArea()) {
        identification->SetCompanyLogoFile(companyLogo);
        identification->SetDevicePictureFile(devicePicture);
    }
    if (IActionArea* actions = GetController()->GetActionArea()) {
        actions->SetPictureFile(suiteLogo);
    }
}

void CProductEditModel::ShowHelpContext(int contextId)
{
    // The item is unsigned, so a negative id is sent as 0: -1 becomes 0, while 12 stays 12.
    Support().SetItem(L"ShowHelp", com::Variant(std::max(contextId, 0)).ConvertedTo(VT_UI4));
}

void CProductEditModel::DiscardAndClose()
{
    // Both commands go out on behalf of SessionViewType(), which a derived class may override. A
    // command that is merely declined does not stop the closing, but a call that fails throws
    // before the frame is asked.
    ManageEditSession(SessionCommand::Discard);
    ManageEditSession(SessionCommand::Retry);
    com::Check(GetBaseServices()->CloseRequest(com::Bstr(GetInvokeId()).Get()));
}

void CProductEditModel::AddToolbarButtons()
{
    constexpr int kNavigationIconKey = 27;
    IToolbarArea* toolbar = GetController()->GetToolbarArea();
    if (!toolbar) {
        return;
    }
    // Loaded without LR_SHARED, so the icon belongs to this function, and UniqueIcon destroys it
    // on return.
    const win::UniqueIcon helpIcon(
        static_cast<HICON>(LoadImageW(com::Module::Instance(), MAKEINTRESOURCEW(Resource::kHelpIcon), IMAGE_ICON,
                                      kSmallIconSize, kSmallIconSize, 0)));
    const ITextResource& texts = *GetTextResource();
    // A checked button, because its action flips a lasting state; help is a single act and gets a
    // push button.
    toolbar->AddIconButton(FrameAction::kToggleNavigation, GetCachedIcon(kNavigationIconKey), ToolButtonKind::Checked,
                           texts.GetText(L"NAVTREETIP"));
    toolbar->AddIconButton(FrameAction::kShowHelp, helpIcon.get(), ToolButtonKind::Push, texts.GetText(L"SHOWHELPTIP"));
}
