#include "ui/shell/control/FdtActiveXImpl.h"

#include "platform/com/Bstr.h"
#include "platform/com/Guard.h"
#include "platform/com/Variant.h"
#include "platform/text/Strings.h"
#include "ui/toolkit/utilities/IconCache.h"
#include "ui/toolkit/utilities/XmlAccess.h"

namespace {

constexpr std::wstring_view kFunctionCallSchema = L"x-schema:DTMFunctionCallSchema.xml";

std::wstring ReadDtmInfoText(const com::Ptr<IUnknown>& dtm)
{
    com::Bstr info;
    if (const auto services = dtm.TryAs<IDTMServicesEx>()) {
        com::Check(services->GetDTMInfo(info.Put()));
    } else {
        com::Check(dtm.As<IDTMBaseServices>()->GetDTMInfo(info.Put()));
    }
    return std::wstring(info.View());
}

xml::Document ReadDtmInfo(const com::Ptr<IUnknown>& dtm)
{
    return LoadXmlFromString(ReadDtmInfoText(dtm));
}

} // namespace

CFdtActiveXImpl::CFdtActiveXImpl(std::wstring progId, std::unique_ptr<IUIEditModel> editModel)
    : m_progId(std::move(progId)), m_editModel(std::move(editModel))
{
    m_controller.SetTextResource(&m_textProvider);
    m_controller.SetProgId(m_progId);
}

bool CFdtActiveXImpl::InitControl(IUnknown* control, const std::wstring& invokeId, const std::wstring& functionCall,
                                  IUnknown* dtm)
{
    // A second Init would take a second lock of the data set. After a release it could even name another device,
    // while the views still write to the first.
    if (!dtm || !m_functionCall.empty() || !text::Contains(functionCall, kFunctionCallSchema)) {
        return false;
    }
    m_dtm = com::Ptr<IUnknown>(dtm).As<IUnknown>();
    m_invokeId = invokeId;
    m_functionCall = functionCall;
    const Registration registration = RegisterWithDtm(control);
    if (registration == Registration::Refused) {
        // Another window of the function is open, and this one would never hear the DTM's news. It keeps nothing of
        // the DTM, so that its release cannot take the other's registration, which may go by the same invoke id.
        m_dtm.Reset();
        return false;
    }
    StartUserInterface();
    return registration == Registration::Accepted;
}

bool CFdtActiveXImpl::PrepareToReleaseControl()
{
    if (m_editModelStarted && !m_editModel->CanRelease()) {
        return false;
    }
    const com::Ptr<IUnknown> dtm = std::move(m_dtm);
    // Whatever fails here, the DTM must get its lock back and stop notifying.
    com::Guard([&] { m_controller.DeactivateShownView(); });
    if (std::exchange(m_editModelStarted, false)) {
        com::Guard([&] { m_editModel->Terminate(); });
    }
    m_controller.SetEditModel(nullptr);
    m_areas.splitter.Enable(false);
    UnregisterFromDtm(dtm);
    m_controller.SetDataSetLocked(false);
    return true;
}

void CFdtActiveXImpl::OnInitDialog(HWND window)
{
    AcquireIconCache();
    m_window = window;
    m_areas.CreateAreas(window, m_controller, m_textProvider);
    m_controller.SetAreas(&m_areas);
    StartUserInterface();
}

void CFdtActiveXImpl::OnSize()
{
    m_areas.Layout();
}

bool CFdtActiveXImpl::OnToolTipText(NMTTDISPINFOW& request)
{
    return m_areas.toolbar.GetToolTipText(static_cast<int>(request.hdr.idFrom), request);
}

void CFdtActiveXImpl::OnDestroy()
{
    m_window = {};
    m_areas.ClearTabSlots();
    m_controller.DestroyAllViews();
    ReleaseIconCache();
}

CFdtActiveXImpl::Registration CFdtActiveXImpl::RegisterWithDtm(IUnknown* control)
{
    const com::Bstr progId(m_progId);
    const com::Bstr invokeId(m_invokeId);
    // A refused lock of the data set answers S_OK; a failure is a refused control.
    VARIANT_BOOL locked = VARIANT_FALSE;
    if (const auto registration = m_dtm.TryAs<IDTMControlRegistration>()) {
        if (FAILED(registration->Register(progId.Get(), invokeId.Get(), control, VARIANT_TRUE, &locked))) {
            return Registration::Refused;
        }
        m_textProvider.SetServicesEx(registration.TryAs<IDTMServicesEx>());
    } else if (const auto services = m_dtm.TryAs<IDTMBaseServices>()) {
        if (FAILED(services->RegisterActiveXControl(progId.Get(), invokeId.Get(), control, VARIANT_TRUE, &locked))) {
            return Registration::Refused;
        }
        m_textProvider.SetBaseServices(services);
    } else {
        return Registration::Unavailable;
    }
    // From here on the DTM tells the control whenever a lent lock opens or the last one goes back.
    m_controller.SetDataSetLocked(locked == VARIANT_TRUE);
    return Registration::Accepted;
}

void CFdtActiveXImpl::UnregisterFromDtm(const com::Ptr<IUnknown>& dtm) const
{
    const com::Bstr invokeId(m_invokeId);
    // The DTM gives back only a lock that it lent to this control, so it may be asked whenever one is open.
    const VARIANT_BOOL unlock = com::ToVariantBool(m_controller.IsDataSetLocked());
    VARIANT_BOOL ignored = VARIANT_FALSE;
    if (const auto registration = dtm.TryAs<IDTMControlRegistration>()) {
        registration->Unregister(invokeId.Get(), unlock, &ignored);
    } else if (const auto services = dtm.TryAs<IDTMBaseServices>()) {
        services->UnregisterActiveXControl(invokeId.Get(), unlock, &ignored);
    }
}

void CFdtActiveXImpl::StartUserInterface()
{
    const com::Ptr<IUnknown> dtm = m_dtm;
    if (!dtm || !m_window) {
        return;
    }
    m_areas.splitter.Enable();
    m_editModel->Initialize({&m_controller, &m_textProvider, dtm.Get(), m_invokeId, m_progId});
    m_editModel->SetFunctionCall(m_functionCall);
    com::Guard([&] { ApplyDtmState(); });
    m_controller.SetEditModel(m_editModel.get());
    m_editModelStarted = true;
    m_editModel->Start();

    OnSize();
    SetInitialSplitterPosition();
    // An edit model that has chosen the first view itself keeps it.
    if (!TreeView_GetSelection(m_areas.navigation)) {
        TreeView_SelectItem(m_areas.navigation, TreeView_GetRoot(m_areas.navigation));
    }
    m_areas.navigation.Focus();
}

void CFdtActiveXImpl::ApplyDtmState()
{
    const xml::Document info = ReadDtmInfo(m_dtm);
    m_areas.identification.SetFirstLine(m_textProvider.Translate(info.ValueAt(L"//@name")));
    if (const std::wstring description = info.ValueAt(L"//@deviceDescription"); !description.empty()) {
        m_areas.identification.SetSecondLine(m_textProvider.Translate(description));
    }

    const CommunicationStatus state = CommunicationStateFromText(info.ValueAt(L"//@state"));
    m_areas.status.SetCommunicationState(state);
    m_controller.SetStateCode(state);
    m_areas.status.ShowDataSetOf(info);
    m_areas.status.SetDtmInfoSource([this] {
        const com::Ptr<IUnknown> dtm = m_dtm;
        if (!dtm) {
            throw com::Error(E_POINTER);
        }
        return ReadDtmInfoText(dtm);
    });

    const std::wstring userLevel = info.ValueAt(L"//@userLevel");
    m_controller.SetUserLevel(userLevel);
    m_areas.status.SetUserLevelText(userLevel);
    m_editModel->SetExtraText(userLevel);
    m_controller.SetPrivateDialogEnabled(info.ValueAt(L"//@isPrivateDialogEnabled") == L"1");
}

void CFdtActiveXImpl::SetInitialSplitterPosition()
{
    const double proportion = m_controller.GetSplitterProportion();
    m_areas.splitter.SetPosition(proportion != 0 ? static_cast<int>(proportion * m_window.ClientBox().width)
                                                 : m_controller.GetSplitterPosition());
}
