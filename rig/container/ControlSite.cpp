/*
 * Hosts one ActiveX control in a window by playing its client site, in-place site and frame at
 * once. Embed activates the control, which during that call reports back through OnInPlaceActivate
 * and SetActiveObject; the pointers gathered there are what Fit, ControlWindow and Translate work
 * with, and they do nothing while those are null.
 */
#include "rig/container/ControlSite.h"

#include "platform/com/Guard.h"

namespace rig {

void ControlSite::Embed(const com::Ptr<IUnknown>& control)
{
    m_control = control.As<IOleObject>();
    // The site comes first, so that the control can already ask it for things while it initialises
    // and activates.
    com::Check(m_control->SetClientSite(this));
    com::Check(control.As<IPersistStreamInit>()->InitNew());
    const RECT area = Area();
    com::Check(m_control->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, this, 0, m_window, &area));
}

void ControlSite::Remove()
{
    // Emptying the member first makes a second or nested call do nothing. The control keeps its
    // site until it has closed, since closing calls back into OnInPlaceDeactivate.
    if (const auto control = std::exchange(m_control, nullptr)) {
        control->Close(OLECLOSE_NOSAVE);
        control->SetClientSite(nullptr);
    }
}

void ControlSite::Fit()
{
    // The copy holds a reference, should the control deactivate itself during the call.
    if (const auto control = m_inPlaceObject) {
        const RECT area = Area();
        control->SetObjectRects(&area, &area);
    }
}

bool ControlSite::Translate(MSG& message)
{
    const auto control = m_activeObject;
    return control && control->TranslateAccelerator(&message) == S_OK;
}

HWND ControlSite::ControlWindow() const
{
    HWND window = nullptr;
    if (m_inPlaceObject) {
        m_inPlaceObject->GetWindow(&window);
    }
    return window;
}

STDMETHODIMP ControlSite::GetWindow(HWND* window)
{
    return com::Guard([&] { com::Out(window) = m_window; });
}

STDMETHODIMP ControlSite::OnInPlaceActivate()
{
    return com::Guard([&] { m_inPlaceObject = m_control.As<IOleInPlaceObject>(); });
}

STDMETHODIMP ControlSite::GetWindowContext(IOleInPlaceFrame** frame, IOleInPlaceUIWindow** document, RECT* position,
                                           RECT* clip, OLEINPLACEFRAMEINFO* info)
{
    return com::Guard([&] {
        com::Out(document);
        com::Out(position) = Area();
        com::Out(clip) = Area();
        com::Out(info) = {.cb = sizeof *info, .hwndFrame = GetAncestor(m_window, GA_ROOT)};
        com::Out(frame) = this;
        // The caller receives the frame as a counted reference and releases it.
        AddRef();
    });
}

STDMETHODIMP ControlSite::OnInPlaceDeactivate()
{
    m_inPlaceObject.Reset();
    return S_OK;
}

STDMETHODIMP ControlSite::SetActiveObject(IOleInPlaceActiveObject* object, LPCOLESTR)
{
    // Null arrives here when the control gives up its active user interface.
    m_activeObject = object;
    return S_OK;
}

STDMETHODIMP ControlSite::TranslateAccelerator(MSG* message, DWORD)
{
    if (!message) {
        return E_POINTER;
    }
    return com::Guard([&] {
        m_keysLeft.push_back(*message);
        return S_FALSE;
    });
}

RECT ControlSite::Area() const
{
    RECT area{};
    GetClientRect(m_window, &area);
    return area;
}

} // namespace rig
