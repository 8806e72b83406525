/*
 * Hosts a dialog inside an OLE container and keeps the container's view of activation in step with
 * the window and its focus. Activation climbs from in-place to user interface through DoVerb, a
 * mouse press or incoming focus, and comes down in reverse, the user interface before the window.
 * m_activeSite marks the first stage and m_userInterfaceActive the second, which is set only while
 * a site is held. Keys pass the queue hook first and TranslateAccelerator after it, and both share
 * m_usedKeys and m_enterPressed, so that a release follows its press. The steps that change
 * activation run inside Step, since the container may call back meanwhile.
 */
#include "platform/window/ole/CompositeControl.h"

#include "platform/window/CallScope.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace win {

namespace {

/// The modifiers of a key, as a control site is told them.
DWORD Modifiers()
{
    constexpr DWORD kShift = 1;
    constexpr DWORD kControl = 2;
    constexpr DWORD kAlt = 4;
    // GetKeyState is negative while a key is down, as of the message last taken from the queue
    // rather than of this instant. Shift with Alt gives 1 | 4 = 5.
    const auto down = [](int key, DWORD modifier) { return GetKeyState(key) < 0 ? modifier : 0; };
    return down(VK_SHIFT, kShift) | down(VK_CONTROL, kControl) | down(VK_MENU, kAlt);
}

bool IsKeyDown(UINT message)
{
    return message == WM_KEYDOWN || message == WM_SYSKEYDOWN;
}

bool IsKeyUp(UINT message)
{
    return message == WM_KEYUP || message == WM_SYSKEYUP;
}

bool IsRepeated(const MSG& key)
{
    // Bit 30 of a key-down message tells that the key was down already, so the first press has it
    // clear and the ones that auto-repeat adds have it set.
    constexpr LPARAM kRepeated = 1 << 30;
    return (key.lParam & kRepeated) != 0;
}

} // namespace

CompositeControl::CompositeControl(const ControlClass& controlClass, const DialogLook& look)
    : Extend(controlClass), Dialog(look)
{
}

STDMETHODIMP CompositeControl::SetClientSite(IOleClientSite* site)
{
    m_clientSite = site;
    return S_OK;
}

STDMETHODIMP CompositeControl::GetClientSite(IOleClientSite** site)
{
    return com::Guard([&] {
        IOleClientSite*& result = com::Out(site);
        // Detaches a copy, so the caller owns a reference of its own and the member keeps the
        // control's.
        result = com::Ptr(m_clientSite).Detach();
    });
}

STDMETHODIMP CompositeControl::Close(DWORD)
{
    return Step([&] {
        InPlaceDeactivate();
        SetAdvise(0, 0, nullptr);
        // The holder leaves the member before the sinks are told: a sink that calls Unadvise from
        // its close notification gets OLE_E_NOCONNECTION, and a second Close tells nobody.
        if (const auto advisers = std::exchange(m_advisers, nullptr)) {
            advisers->SendOnClose();
        }
    });
}

STDMETHODIMP CompositeControl::DoVerb(LONG verb, MSG*, IOleClientSite* site, LONG, HWND, LPCRECT)
{
    // A site set earlier stays; the one passed with the verb serves only a container that has set
    // none.
    if (!m_clientSite) {
        m_clientSite = site;
    }
    switch (verb) {
    case OLEIVERB_INPLACEACTIVATE:
        return Step([&] { ActivateInPlace(); });
    case OLEIVERB_PRIMARY:
    case OLEIVERB_SHOW:
    case OLEIVERB_UIACTIVATE:
        return Step([&] {
            ActivateInPlace();
            ActivateUserInterface();
            TakeFocus();
        });
    case OLEIVERB_HIDE:
        return Step([&] {
            UIDeactivate();
            Show(false);
        });
    case OLEIVERB_DISCARDUNDOSTATE:
        return S_OK;
    default:
        if (verb < 0) {
            return E_NOTIMPL;
        }
        // An unknown verb of zero or above runs the primary one and says so: verb 3 activates the
        // control and returns OLEOBJ_S_INVALIDVERB, a success code. Unknown negative verbs, such
        // as OLEIVERB_OPEN, do nothing.
        const HRESULT primary = DoVerb(OLEIVERB_PRIMARY, nullptr, site, 0, nullptr, nullptr);
        return FAILED(primary) ? primary : OLEOBJ_S_INVALIDVERB;
    }
}

STDMETHODIMP CompositeControl::EnumVerbs(IEnumOLEVERB** verbs)
{
    return verbs ? OleRegEnumVerbs(Class().id, verbs) : E_POINTER;
}

STDMETHODIMP CompositeControl::GetUserType(DWORD form, LPOLESTR* type)
{
    return type ? OleRegGetUserType(Class().id, form, type) : E_POINTER;
}

STDMETHODIMP CompositeControl::SetExtent(DWORD aspect, SIZEL* extent)
{
    if (aspect != DVASPECT_CONTENT) {
        return DV_E_DVASPECT;
    }
    if (!extent) {
        return E_POINTER;
    }
    StoreExtent(*extent);
    return S_OK;
}

STDMETHODIMP CompositeControl::Advise(IAdviseSink* sink, DWORD* connection)
{
    return com::Guard([&] {
        com::Out(connection);
        // The holder is made on the first call, so Unadvise and EnumAdvise have to do without one
        // until then.
        if (!m_advisers) {
            com::Check(CreateOleAdviseHolder(m_advisers.Put()));
        }
        return sink ? m_advisers->Advise(sink, connection) : E_INVALIDARG;
    });
}

STDMETHODIMP CompositeControl::Unadvise(DWORD connection)
{
    return m_advisers ? m_advisers->Unadvise(connection) : OLE_E_NOCONNECTION;
}

STDMETHODIMP CompositeControl::EnumAdvise(IEnumSTATDATA** connections)
{
    return com::Guard([&] {
        com::Out(connections);
        return m_advisers ? m_advisers->EnumAdvise(connections) : S_OK;
    });
}

STDMETHODIMP CompositeControl::GetMiscStatus(DWORD aspect, DWORD* status)
{
    return com::Guard([&] { com::Out(status) = aspect == DVASPECT_CONTENT ? kMiscStatus : 0; });
}

STDMETHODIMP CompositeControl::GetWindow(HWND* window)
{
    return com::Guard([&] {
        com::Out(window) = m_window;
        // There is a window only between activation and deactivation; outside that the caller gets
        // a null handle and E_FAIL.
        return m_window ? S_OK : E_FAIL;
    });
}

STDMETHODIMP CompositeControl::InPlaceDeactivate()
{
    return Step([&] {
        // Goes first, because it still needs m_activeSite to tell the container.
        UIDeactivate();
        // Cleared before Destroy, so that focus messages sent while the window goes find no site
        // and cannot activate the user interface again. A repeated call finds no site either and
        // sends no second notice.
        const auto site = std::exchange(m_activeSite, nullptr);
        Destroy();
        if (site) {
            site->OnInPlaceDeactivate();
        }
    });
}

STDMETHODIMP CompositeControl::UIDeactivate()
{
    return Step([&] {
        m_leftWithDocument = false;
        // The flag drops before the container is called, so a nested call from there does nothing.
        // It is set only where a site is held, and InPlaceDeactivate comes through here before
        // letting the site go, hence no null check below. The local copy keeps the site alive
        // through both calls.
        if (std::exchange(m_userInterfaceActive, false)) {
            const auto site = m_activeSite;
            AnnounceActiveObject(*site, nullptr);
            site->OnUIDeactivate(FALSE);
        }
    });
}

STDMETHODIMP CompositeControl::SetObjectRects(LPCRECT position, LPCRECT clip)
{
    if (!position) {
        return E_POINTER;
    }
    return Step([&] {
        RECT visible{};
        const bool clipped = clip && IntersectRect(&visible, position, clip) && !EqualRect(&visible, position);
        // A window region is measured from the window's own corner. Position (10, 10, 110, 60)
        // under clip (0, 0, 60, 200) leaves (10, 10, 60, 60) visible, which becomes (0, 0, 50,
        // 50).
        OffsetRect(&visible, -position->left, -position->top);
        if (m_window) {
            // The system owns the region once it is set, so it is not deleted here. A null region
            // lifts an earlier clip when the control is wholly in view again.
            SetWindowRgn(m_window, clipped ? CreateRectRgnIndirect(&visible) : nullptr, TRUE);
        }
        Move(Box::From(*position));
    });
}

STDMETHODIMP CompositeControl::TranslateAccelerator(MSG* message)
{
    if (!message) {
        return E_POINTER;
    }
    // S_OK tells the caller that the key is dealt with, S_FALSE that it may go on with it. Only
    // keyboard messages for the control's window or one inside it are considered.
    const bool isKey = message->message >= WM_KEYFIRST && message->message <= WM_KEYLAST;
    if (!isKey || !m_window || (message->hwnd != m_window && !IsChild(m_window, message->hwnd))) {
        return S_FALSE;
    }
    HRESULT result = S_FALSE;
    Step([&] {
        // Readdressed already, as the queue gave it out.
        MSG key = *message;
        if (UsesKeyMessage(key)) {
            // A key that leads away may hide or disable its own window before its release and its characters come,
            // which the dialog manager could not finish there, and its characters are then the control's window's.
            // They are the control's all the same.
            const bool orphan =
                !TakesInput(key.hwnd) || (key.hwnd == m_window && !IsKeyDown(key.message) && !IsKeyUp(key.message));
            // The order counts: an orphan is swallowed untouched, and Enter on a push button and
            // its release are caught before the dialog manager sees them.
            result =
                orphan || PressesButton(key) || EndsPress(key) || IsDialogMessageW(m_window, &key) ? S_OK : S_FALSE;
        } else if (const auto site = m_clientSite.TryAs<IOleControlSite>()) {
            // Whatever the site does not take, the frame does.
            result = site->TranslateAccelerator(message, Modifiers()) == S_OK ? S_OK : S_FALSE;
        }
    });
    return result;
}

STDMETHODIMP CompositeControl::OnDocWindowActivate(BOOL activate)
{
    return Step([&] {
        if (!activate) {
            // Read before UIDeactivate, which clears both this flag and m_leftWithDocument; the
            // latter is therefore set only after that call.
            const bool active = m_userInterfaceActive;
            UIDeactivate();
            m_leftWithDocument = active;
        } else if (std::exchange(m_leftWithDocument, false) && m_activeSite) {
            ActivateUserInterface();
            TakeFocus();
        }
    });
}

STDMETHODIMP CompositeControl::QuickActivate(QACONTAINER* container, QACONTROL* control)
{
    if (!container || !control) {
        return E_POINTER;
    }
    // The record must reach at least to dwEventCookie, so that the fields filled in below fit.
    if (control->cbSize < offsetof(QACONTROL, dwEventCookie)) {
        return E_INVALIDARG;
    }
    SetClientSite(container->pClientSite);
    SetAdvise(DVASPECT_CONTENT, 0, container->pAdviseSink);

    // Older containers pass a shorter record.
    QACONTROL answer{.cbSize = control->cbSize, .dwMiscStatus = kMiscStatus};
    GetViewStatus(&answer.dwViewStatus);
    // The answer is built at full size and cut to the caller's cbSize, so nothing is written past
    // a shorter record.
    std::memcpy(control, &answer, std::min<std::size_t>(control->cbSize, sizeof answer));
    return S_OK;
}

LRESULT CompositeControl::OnMessage(const Message& message)
{
    // Activating the user interface calls the container, which may release the control; this
    // reference keeps it until the message is done.
    const com::Ptr<IOleObject> alive(this);
    if (message.id == WM_MOUSEACTIVATE || message.id == WM_SETFOCUS) {
        Step([&] { ActivateUserInterface(); });
    }
    // Once a window inside has the focus, the dialog's own handling of WM_SETFOCUS is skipped, as
    // it could move the focus elsewhere.
    if (message.id == WM_SETFOCUS && GiveFocusBack()) {
        return 0;
    }
    if (message.id == WM_DESTROY) {
        // The windows inside are destroyed after this message, so the hooks stop before the focus
        // changes that may cause, and no handle of a dead window is kept.
        m_keyWatch.reset();
        m_focusWatch.reset();
        m_lastFocus = nullptr;
    }
    return Dialog::OnMessage(message);
}

bool CompositeControl::UsesKeyMessage(const MSG& message)
{
    // The characters and the release of a key go where the key went down.
    if (IsKeyDown(message.message)) {
        // Decided once, as the key goes down, and recorded: by the release the focus or the
        // modifiers may have changed, and asking again could split one key between control and
        // frame.
        const bool used = TakesInput(message.hwnd) && UsesKey(message);
        m_usedKeys.Down(message, used);
        return used;
    }
    return IsKeyUp(message.message) ? m_usedKeys.Up(message) : m_usedKeys.Character(message);
}

bool CompositeControl::PressesButton(const MSG& key)
{
    const Button button(key.hwnd);
    if (key.message != WM_KEYDOWN || key.wParam != VK_RETURN ||
        !IsPushButton(button, static_cast<UINT>(button.Send(WM_GETDLGCODE, key.wParam, &key)))) {
        return false;
    }
    // Before the click, which may run a loop of its own, such as a modal dialog's, that takes the release.
    m_enterPressed = true;
    // A repeat or a disabled button gets no click, yet the key still counts as taken and goes no
    // further.
    if (!IsRepeated(key) && button.IsEnabled()) {
        button.SendClick();
    }
    return true;
}

bool CompositeControl::EndsPress(const MSG& key)
{
    // The flag is tested last, so only the release of Enter clears it, and one press accounts for
    // one release.
    return key.message == WM_KEYUP && key.wParam == VK_RETURN && std::exchange(m_enterPressed, false);
}

void CompositeControl::WatchKeys()
{
    if (!m_keyWatch) {
        m_keyWatch.emplace([this](MSG& message) {
            if (!m_window) {
                return;
            }
            ReaddressToFocus(message, m_window);
            if (message.message == WM_KEYDOWN && message.wParam == VK_RETURN && !IsRepeated(message)) {
                // Pressed anew, wherever it goes.
                m_enterPressed = false;
            } else if (EndsPress(message)) {
                // The emptied message never reaches TranslateAccelerator, so the key is marked as
                // released here.
                m_usedKeys.Up(message);
                message = {};
            }
        });
    }
}

void CompositeControl::WatchFocus()
{
    if (!m_focusWatch) {
        m_focusWatch.emplace([this](HWND gaining, HWND) {
            if (!gaining || !m_window || (gaining != m_window && !IsChild(m_window, gaining))) {
                return;
            }
            // The control's own window is not recorded, since GiveFocusBack looks for a window
            // inside it.
            if (gaining != m_window) {
                m_lastFocus = gaining;
            }
            Step([&] { ActivateUserInterface(); });
        });
    }
}

void CompositeControl::TakeFocus()
{
    // IsChild is false for the control's own window, so a focus resting there is passed on too.
    // Focus on that window brings WM_SETFOCUS, which OnMessage answers with GiveFocusBack.
    if (!IsChild(m_window, GetFocus())) {
        Focus();
    }
}

bool CompositeControl::GiveFocusBack()
{
    HWND last = m_lastFocus;
    // One that has gone from sight since, such as the editor of a grid's cell, which closes as the focus leaves it,
    // gives way to the nearest window around it that the user could reach by Tab.
    while (last && IsChild(m_window, last) && !TakesInput(last)) {
        last = GetParent(last);
    }
    const bool standIn = last != m_lastFocus;
    // The window that had the focus itself needs no WS_TABSTOP; only an ancestor standing in for
    // it does.
    if (!last || !IsChild(m_window, last) || (standIn && (GetWindowLongW(last, GWL_STYLE) & WS_TABSTOP) == 0)) {
        return false;
    }
    RestoreFocus(last);
    // Checked rather than assumed, so that OnMessage falls back to the dialog if the focus went
    // elsewhere.
    return GetFocus() == last;
}

void CompositeControl::FinalRelease()
{
    // A container that lets go without closing may be half destroyed: it hears nothing more.
    m_userInterfaceActive = false;
    // Without a site ActivateUserInterface does nothing, whatever messages Destroy sends.
    m_activeSite.Reset();
    Destroy();
}

IUnknown* CompositeControl::FindInterface(REFIID iid) noexcept
{
    // Both are bases of IOleInPlaceObjectWindowless, so its pointer serves for them, and
    // IOleWindow, which IOleInPlaceActiveObject derives from too, has one definite answer.
    const bool inherited = iid == IID_IOleWindow || iid == IID_IOleInPlaceObject;
    return Extend::FindInterface(inherited ? IID_IOleInPlaceObjectWindowless : iid);
}

HRESULT CompositeControl::Step(const std::function<void()>& step)
{
    // Declared first and so released last, after the step and the scope are done with the object.
    // Steps may nest, as when InPlaceDeactivate calls UIDeactivate.
    const com::Ptr<IOleObject> alive(this);
    const CallScope scope;
    return com::Guard(step);
}

void CompositeControl::ActivateInPlace()
{
    // Held locally, as the container may change or clear the member during the calls below.
    const auto client = m_clientSite;
    const auto site = client.As<IOleInPlaceSite>();
    // The site is kept only once the container has agreed and been told, so a refusal leaves the
    // control inactive. A later activation skips this and just places and shows the window again.
    if (!m_activeSite) {
        if (site->CanInPlaceActivate() != S_OK) {
            throw com::Error(E_FAIL);
        }
        com::Check(site->OnInPlaceActivate());
        m_activeSite = site;
    }

    const Surroundings surroundings = SurroundingsOf(*site);
    if (!Exists()) {
        HWND parent = nullptr;
        com::Check(site->GetWindow(&parent));
        // Before the windows inside are made, so that whatever they watch in the queue sees each key readdressed.
        WatchKeys();
        Create(parent, Box::From(surroundings.position), WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN);
        WatchFocus();
    }
    // Create was given the position alone; this applies the clip as well.
    SetObjectRects(&surroundings.position, &surroundings.clip);
    Show();
    client->ShowObject();
}

void CompositeControl::ActivateUserInterface()
{
    // The flag is set before the container is called: its answer may move the focus, which leads
    // back here through the focus hook, and the second entry then stops. Without a site the flag
    // stays false.
    if (const auto site = m_activeSite; site && !std::exchange(m_userInterfaceActive, true)) {
        site->OnUIActivate();
        AnnounceActiveObject(*site, this);
    }
}

void CompositeControl::AnnounceActiveObject(IOleInPlaceSite& site, IOleInPlaceActiveObject* object)
{
    const Surroundings surroundings = SurroundingsOf(site);
    for (const com::Ptr<IOleInPlaceUIWindow>& window :
         {com::Ptr<IOleInPlaceUIWindow>(surroundings.frame), surroundings.document}) {
        // A container may give no document window, as when the frame is the document's window too.
        if (window) {
            window->SetActiveObject(object, nullptr);
        }
        if (window && object) {
            // Null claims no room for toolbars, so the container can keep its own. Said only on
            // activation, not when the object is withdrawn.
            window->SetBorderSpace(nullptr);
        }
    }
}

CompositeControl::Surroundings CompositeControl::SurroundingsOf(IOleInPlaceSite& site)
{
    Surroundings result;
    // The call expects this record with its size filled in, but only the windows and rectangles
    // are kept from it.
    OLEINPLACEFRAMEINFO frameInfo{.cb = sizeof frameInfo};
    site.GetWindowContext(result.frame.Put(), result.document.Put(), &result.position, &result.clip, &frameInfo);
    return result;
}

} // namespace win
