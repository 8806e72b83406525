#include "platform/window/Window.h"

#include "platform/com/Error.h"
#include "platform/com/Guard.h"
#include "platform/com/Module.h"
#include "platform/window/CallScope.h"
#include "platform/window/Subclass.h"

#include <utility>

#include <commctrl.h>

namespace win {

namespace {

const wchar_t* ObjectProperty()
{
    static const std::wstring name = ModuleScopedName(L"Object");
    return name.c_str();
}

/// The child that a notification comes from, or null for any other message.
HWND Sender(const Message& message)
{
    switch (message.id) {
    case WM_NOTIFY:
        return message.lParam ? message.As<NMHDR>().hwndFrom : nullptr;
    case WM_DRAWITEM:
        return message.wParam ? message.As<DRAWITEMSTRUCT>().hwndItem : nullptr;
    case WM_COMMAND:
    case WM_HSCROLL:
    case WM_VSCROLL:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORSTATIC:
        return reinterpret_cast<HWND>(message.lParam);
    default:
        return nullptr;
    }
}

} // namespace

Window::~Window()
{
    const HWND owned = m_owned ? m_window : nullptr;
    Unsubclass();
    if (owned) {
        DestroyWindow(owned);
    }
}

void Window::Create(const WindowClass& windowClass, HWND parent, const Placement& placement)
{
    Destroy();
    if (windowClass.name) {
        m_class.emplace(windowClass);
    }
    Adopt(CreateNativeWindow(windowClass.name ? m_class->Name().c_str() : windowClass.base, parent, placement));
}

void Window::Adopt(HWND window)
{
    try {
        Subclass(window);
        m_owned = true;
        OnCreate();
        OnSize();
    } catch (...) {
        DestroyWindow(window);
        throw;
    }
}

void Window::Subclass(HWND window)
{
    Unsubclass();
    if (FromHandle(window) || !AddSubclass(window, Procedure, reinterpret_cast<DWORD_PTR>(this))) {
        throw com::Error(E_INVALIDARG);
    }
    SetPropW(window, ObjectProperty(), this);
    m_window = window;
    com::Module::Lock();
}

void Window::Unsubclass() noexcept
{
    m_owned = false;
    if (const HWND window = std::exchange(m_window, nullptr)) {
        RemovePropW(window, ObjectProperty());
        RemoveSubclass(window, Procedure);
        com::Module::Unlock();
    }
}

void Window::Destroy() noexcept
{
    if (m_window) {
        DestroyWindow(m_window);
    }
}

Window* Window::FromHandle(HWND window)
{
    return window ? static_cast<Window*>(GetPropW(window, ObjectProperty())) : nullptr;
}

LRESULT Window::Procedure(HWND window, UINT id, WPARAM wParam, LPARAM lParam, DWORD_PTR object)
{
    auto& self = *reinterpret_cast<Window*>(object);
    const Message message{window, id, wParam, lParam};
    if (id == WM_NCDESTROY) {
        self.Unsubclass();
        return Default(message);
    }

    const CallScope scope;
    if (const Reply reply = com::GuardOr(Reply(), [&] { return self.OnMessage(message); })) {
        return *reply;
    }
    // Left undone, these would come again for ever, or leak what the control holds.
    return id == WM_PAINT || id == WM_DESTROY ? Default(message) : 0;
}

LRESULT Window::OnMessage(const Message& message)
{
    if (const Reply reply = Reflect(message)) {
        return *reply;
    }
    // The child's handler may have closed this window.
    return FromHandle(message.window) == this ? Route(message) : 0;
}

LRESULT Window::Route(const Message& message)
{
    switch (message.id) {
    case WM_COMMAND:
        if (OnCommand(LOWORD(message.wParam), message.Code(), Sender(message))) {
            return 0;
        }
        break;
    case WM_NOTIFY:
        if (const Reply reply = message.lParam ? OnNotify(message.As<NMHDR>()) : Reply()) {
            return *reply;
        }
        break;
    case WM_SIZE:
        OnSize();
        break;
    case WM_TIMER:
        OnTimer(message.wParam);
        break;
    case WM_DESTROY:
        OnDestroy();
        break;
    }
    return Default(message);
}

LRESULT Window::Default(const Message& message)
{
    if (!IsWindow(message.window)) {
        return 0;
    }
    return DefSubclassProc(message.window, message.id, message.wParam, message.lParam);
}

Reply Window::Reflect(const Message& message)
{
    const HWND sender = Sender(message);
    Window* child = sender == message.window ? nullptr : FromHandle(sender);
    return child ? child->OnReflected(message) : Reply();
}

ContainedWindow::ContainedWindow(Handler handler, Handler reflected)
    : m_handler(std::move(handler)), m_reflected(std::move(reflected))
{
}

LRESULT ContainedWindow::OnMessage(const Message& message)
{
    if (const Reply reply = m_handler ? m_handler(message) : Reply()) {
        return *reply;
    }
    return FromHandle(message.window) == this ? Window::OnMessage(message) : 0;
}

Reply ContainedWindow::OnReflected(const Message& message)
{
    return m_reflected ? m_reflected(message) : Reply();
}

} // namespace win
