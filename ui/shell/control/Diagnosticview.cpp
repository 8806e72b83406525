/*
 * Connects the COM side of an ActiveX control with the shared implementation that does the work.
 * Calls from the container are converted from COM types, run inside a guard and passed on, and the
 * dialog's own window events are forwarded in the same way without conversion. The implementation
 * exists from construction to destruction, whereas its window part starts only with OnInitDialog.
 */
#include "ui/shell/control/Diagnosticview.h"

#include "platform/com/Bstr.h"
#include "platform/com/Variant.h"
#include "platform/window/CallScope.h"
#include "ui/shell/Resources.h"
#include "ui/shell/control/FdtActiveXImpl.h"
#include "ui/widgets/Theme.h"

namespace {

// In dialog units, so the size in pixels depends on the dialog's font.
constexpr SIZE kNaturalDialogUnits{396, 292};

} // namespace

com::ClassInfo ControlIdentity::Registration() const
{
    return {.id = clsid,
            .description = L"Diagnosticview Class",
            .progId = progId,
            .typeLibrary = typeLibrary,
            .appId = appId,
            .control = com::ControlInfo{win::CompositeControl::kMiscStatus, Resource::kToolboxBitmap}};
}

CDiagnosticviewBase::CDiagnosticviewBase(const ControlIdentity& identity, std::unique_ptr<IUIEditModel> editModel)
    : Extend({identity.clsid, {identity.typeLibrary}, identity.primaryInterface, kNaturalDialogUnits},
             Theme::DialogLook()),
      m_impl(std::make_shared<CFdtActiveXImpl>(identity.progId, std::move(editModel)))
{
}

// The reference is handed to CallScope instead of simply being dropped here; m_impl must not be
// used after that.
CDiagnosticviewBase::~CDiagnosticviewBase()
{
    win::CallScope::Retire(std::move(m_impl));
}

IUIController& CDiagnosticviewBase::Controller() const
{
    return m_impl->Controller();
}

STDMETHODIMP CDiagnosticviewBase::Init(BSTR invokeId, BSTR functionCall, IDtm* dtm, VARIANT_BOOL* result)
{
    const win::CallScope scope;
    return com::Guard([&] {
        VARIANT_BOOL& registered = com::Out(result);
        // The conversion picks the interface under which the control is passed on, as this class
        // pointer itself is of another type.
        IDtmActiveXControl* self = this;
        registered = com::ToVariantBool(m_impl->InitControl(self, com::Text(invokeId), com::Text(functionCall), dtm));
    });
}

STDMETHODIMP CDiagnosticviewBase::PrepareToRelease(VARIANT_BOOL* result)
{
    const win::CallScope scope;
    return com::Guard([&] {
        VARIANT_BOOL& released = com::Out(result);
        released = com::ToVariantBool(m_impl->PrepareToReleaseControl());
    });
}

// With no result parameter, the HRESULT alone tells the caller how it went. The kind is cast
// unchecked, so receivers must cope with numbers outside the enumeration, as the status area does
// by returning false.
STDMETHODIMP CDiagnosticviewBase::UpdateUI(LONG kind, VARIANT data)
{
    const win::CallScope scope;
    return com::GuardOr(E_FAIL, [&] {
        m_impl->Controller().ApplyNotification(static_cast<NotificationKind>(kind), com::Variant(data).ToText());
        return S_OK;
    });
}

void CDiagnosticviewBase::OnInitDialog()
{
    const win::CallScope scope;
    // Keeps the dialog from painting over its child windows.
    ModifyStyle(0, WS_CLIPCHILDREN);
    m_impl->OnInitDialog(m_window);
}

void CDiagnosticviewBase::OnSize()
{
    m_impl->OnSize();
}

void CDiagnosticviewBase::OnDestroy()
{
    m_impl->OnDestroy();
}

win::Reply CDiagnosticviewBase::OnNotify(NMHDR& notification)
{
    if (notification.code != TTN_GETDISPINFOW) {
        return {};
    }
    // The cast is valid only after the test of the code above, since NMHDR is the first member of
    // the larger structure that this notification carries.
    return m_impl->OnToolTipText(reinterpret_cast<NMTTDISPINFOW&>(notification));
}
