#pragma once

#include "platform/window/Dialog.h"
#include "platform/window/MessageHook.h"
#include "platform/window/ole/ControlKeys.h"
#include "platform/window/ole/DrawnControl.h"

#include <optional>

namespace win {

/// An ActiveX control whose window is a dialog. The dialog exists while the control is in-place active: a derived class
/// fills it in `OnInitDialog`, arranges it in `OnSize` and clears up in `OnDestroy`. It is never windowless.
class CompositeControl : public com::Extend<DrawnControl, IOleObject, IOleControl, IOleInPlaceObjectWindowless,
                                            IOleInPlaceActiveObject, IQuickActivate>,
                         public Dialog {
public:
    static constexpr DWORD kMiscStatus = OLEMISC_SETCLIENTSITEFIRST | OLEMISC_ACTIVATEWHENVISIBLE | OLEMISC_INSIDEOUT |
                                         OLEMISC_CANTLINKINSIDE | OLEMISC_RECOMPOSEONRESIZE;

    // IOleObject
    STDMETHODIMP SetClientSite(IOleClientSite* site) override;
    STDMETHODIMP GetClientSite(IOleClientSite** site) override;
    STDMETHODIMP SetHostNames(LPCOLESTR, LPCOLESTR) override { return S_OK; }
    STDMETHODIMP Close(DWORD) override;
    STDMETHODIMP SetMoniker(DWORD, IMoniker*) override { return E_NOTIMPL; }
    STDMETHODIMP GetMoniker(DWORD, DWORD, IMoniker**) override { return E_NOTIMPL; }
    STDMETHODIMP InitFromData(IDataObject*, BOOL, DWORD) override { return E_NOTIMPL; }
    STDMETHODIMP GetClipboardData(DWORD, IDataObject**) override { return E_NOTIMPL; }
    STDMETHODIMP DoVerb(LONG verb, MSG*, IOleClientSite* site, LONG, HWND, LPCRECT) override;
    STDMETHODIMP EnumVerbs(IEnumOLEVERB** verbs) override;
    STDMETHODIMP Update() override { return S_OK; }
    STDMETHODIMP IsUpToDate() override { return S_OK; }
    STDMETHODIMP GetUserClassID(CLSID* id) override { return GetClassID(id); }
    STDMETHODIMP GetUserType(DWORD form, LPOLESTR* type) override;
    STDMETHODIMP SetExtent(DWORD aspect, SIZEL* extent) override;
    STDMETHODIMP GetExtent(DWORD aspect, SIZEL* extent) override { return GetExtent(aspect, -1, nullptr, extent); }
    using DrawnControl::GetExtent;
    STDMETHODIMP Advise(IAdviseSink* sink, DWORD* connection) override;
    STDMETHODIMP Unadvise(DWORD connection) override;
    STDMETHODIMP EnumAdvise(IEnumSTATDATA** connections) override;
    STDMETHODIMP GetMiscStatus(DWORD aspect, DWORD* status) override;
    STDMETHODIMP SetColorScheme(LOGPALETTE*) override { return E_NOTIMPL; }

    // IOleControl: no mnemonics, ambient properties or events
    STDMETHODIMP GetControlInfo(CONTROLINFO*) override { return E_NOTIMPL; }
    STDMETHODIMP OnMnemonic(MSG*) override { return E_NOTIMPL; }
    STDMETHODIMP OnAmbientPropertyChange(DISPID) override { return S_OK; }
    STDMETHODIMP FreezeEvents(BOOL) override { return S_OK; }

    // IOleInPlaceObjectWindowless
    STDMETHODIMP GetWindow(HWND* window) override;
    STDMETHODIMP ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }
    STDMETHODIMP InPlaceDeactivate() override;
    STDMETHODIMP UIDeactivate() override;
    STDMETHODIMP SetObjectRects(LPCRECT position, LPCRECT clip) override;
    STDMETHODIMP ReactivateAndUndo() override { return INPLACE_E_NOTUNDOABLE; }
    STDMETHODIMP OnWindowMessage(UINT, WPARAM, LPARAM, LRESULT*) override { return S_FALSE; }
    STDMETHODIMP GetDropTarget(IDropTarget**) override { return E_NOTIMPL; }

    // IOleInPlaceActiveObject
    STDMETHODIMP TranslateAccelerator(MSG* message) override;
    STDMETHODIMP OnFrameWindowActivate(BOOL) override { return S_OK; }
    /// A document window that goes takes the user interface with it, and one that comes back brings it back.
    STDMETHODIMP OnDocWindowActivate(BOOL activate) override;
    STDMETHODIMP ResizeBorder(LPCRECT, IOleInPlaceUIWindow*, BOOL) override { return S_OK; }
    STDMETHODIMP EnableModeless(BOOL) override { return S_OK; }

    // IQuickActivate
    STDMETHODIMP QuickActivate(QACONTAINER* container, QACONTROL* control) override;
    STDMETHODIMP SetContentExtent(SIZEL* extent) override { return SetExtent(DVASPECT_CONTENT, extent); }
    STDMETHODIMP GetContentExtent(SIZEL* extent) override { return GetExtent(DVASPECT_CONTENT, extent); }

protected:
    explicit CompositeControl(const ControlClass& controlClass, const DialogLook& look = {});

    LRESULT OnMessage(const Message& message) override;
    /// Destroys the window while the derived class can still see it go. An override calls this too.
    void FinalRelease() override;
    IUnknown* FindInterface(REFIID iid) noexcept override;

private:
    /// Where the container has put the control.
    struct Surroundings {
        com::Ptr<IOleInPlaceFrame> frame;
        com::Ptr<IOleInPlaceUIWindow> document;
        RECT position{};
        RECT clip{};
    };

    /// Runs a step that calls the container, which may answer by releasing the control.
    HRESULT Step(const std::function<void()>& step);
    void ActivateInPlace();
    void ActivateUserInterface();
    /// Unless the focus is in the control already, gives it to the window of the control where the user left it.
    void TakeFocus();
    void AnnounceActiveObject(IOleInPlaceSite& site, IOleInPlaceActiveObject* object);
    static Surroundings SurroundingsOf(IOleInPlaceSite& site);
    /// Whether the control takes a key message: it takes a key that it uses, with its characters and its release.
    bool UsesKeyMessage(const MSG& message);
    /// Enter on a push button presses it. The dialog manager would send the button's command to the control's window,
    /// which does not own the button: its parent, the view, does. The button is pressed once however long the key is
    /// held, as with Space.
    bool PressesButton(const MSG& key);
    /// Whether a message is the release of an Enter that pressed a button. The release is the press's, whichever loop
    /// takes it from the queue and wherever it is addressed by then, so that a button that presses itself on it is not
    /// pressed twice: the click may have opened a modal dialog, whose loop takes the release, or moved the focus.
    bool EndsPress(const MSG& key);
    /// Whichever way the focus comes into the control, by a click, by Tab, or by the frame straight to a window that
    /// had it before, the control is then the frame's active object, which is given the keys.
    /// Readdresses, as the thread takes them from its queue, the keys of a window of the control that has gone from
    /// sight or been disabled since they were queued, for the control, its frame and every hook alike, and takes the
    /// release of an Enter that pressed a button, whoever takes it from the queue.
    void WatchKeys();
    void WatchFocus();
    /// Gives the focus back to the window of the control that last had it, as a dialog does when it is activated
    /// again, or where that is gone, hidden or disabled, to the nearest window that holds it and that Tab reaches.
    /// False where there is none.
    bool GiveFocusBack();

    com::Ptr<IOleClientSite> m_clientSite;
    /// Set while the control is in-place active.
    com::Ptr<IOleInPlaceSite> m_activeSite;
    com::Ptr<IOleAdviseHolder> m_advisers;
    bool m_userInterfaceActive = false;
    /// Whether the user interface went with the document window, and so comes back with it.
    bool m_leftWithDocument = false;
    UsedKeys m_usedKeys;
    /// Whether the Enter that went down last pressed a button.
    bool m_enterPressed = false;
    std::optional<MessageHook> m_keyWatch;
    std::optional<FocusHook> m_focusWatch;
    /// The window of the control that last had the focus.
    HWND m_lastFocus = nullptr;
};

} // namespace win
