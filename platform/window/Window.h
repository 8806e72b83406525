#pragma once

#include "platform/window/WindowClass.h"
#include "platform/window/WindowHandle.h"

#include <functional>
#include <optional>

namespace win {

/// One window message.
struct Message {
    HWND window;
    UINT id;
    WPARAM wParam;
    LPARAM lParam;

    /// The pointer position of a mouse message.
    POINT Point() const { return {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))}; }
    /// The notification code of WM_COMMAND.
    UINT Code() const { return HIWORD(wParam); }
    /// The record that `lParam` points at: `As<NMHDR>()`, `As<HELPINFO>()`.
    template <class Record>
    Record& As() const
    {
        return *reinterpret_cast<Record*>(lParam);
    }
};

/// The answer to a message, or nothing to pass it on.
using Reply = std::optional<LRESULT>;

/// A window whose messages reach the virtual functions of an object. No exception leaves a handler, and the dispatch
/// does not touch the object once a handler has run. To delete an object whose handler may be running, destroy its
/// window and hand it to `CallScope::Retire`.
class Window : public WindowHandle {
public:
    Window() = default;
    /// Destroys a window that it created and lets go of one that it subclassed. No handler runs any more.
    virtual ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// Creates the window and calls `OnCreate`. When either throws, there is no window.
    void Create(const WindowClass& windowClass, HWND parent, const Placement& placement);
    /// Takes the messages of an existing window that no other object of this module has.
    void Subclass(HWND window);
    void Unsubclass() noexcept;
    void Destroy() noexcept;

    /// The object of this module that has the window, or null.
    static Window* FromHandle(HWND window);

protected:
    /// Sees every message after creation first. An override passes what it leaves to its base class; this one calls
    /// the functions below, and then the window's own procedure.
    virtual LRESULT OnMessage(const Message& message);

    /// Stands for WM_CREATE.
    virtual void OnCreate() {}
    /// WM_DESTROY: the window and its children still exist.
    virtual void OnDestroy() {}
    virtual void OnSize() {}
    virtual void OnTimer(UINT_PTR /*id*/) {}
    /// WM_COMMAND that the sender's own object left; true when it is handled.
    virtual bool OnCommand(int /*id*/, UINT /*code*/, HWND /*sender*/) { return false; }
    /// WM_NOTIFY that the sender's own object left.
    virtual Reply OnNotify(NMHDR& /*notification*/) { return {}; }
    /// What this window sent to its parent (WM_COMMAND, WM_NOTIFY, WM_DRAWITEM, WM_CTLCOLOR...), before the parent
    /// sees it.
    virtual Reply OnReflected(const Message& /*message*/) { return {}; }

    /// Hands the message being handled to the window's own procedure.
    static LRESULT Default(const Message& message);
    /// Offers a child's notification to the child's object.
    static Reply Reflect(const Message& message);
    /// Takes ownership of a window just created, and calls `OnCreate`.
    void Adopt(HWND window);

private:
    static LRESULT Procedure(HWND window, UINT id, WPARAM wParam, LPARAM lParam, DWORD_PTR object);
    LRESULT Route(const Message& message);

    std::optional<ClassLease> m_class;
    bool m_owned = false;
};

/// A window whose messages go to a function, for an object that listens to a control of its own.
class ContainedWindow final : public Window {
public:
    using Handler = std::function<Reply(const Message&)>;

    /// `reflected` gets what the window sent to its parent.
    explicit ContainedWindow(Handler handler, Handler reflected = {});

private:
    LRESULT OnMessage(const Message& message) override;
    Reply OnReflected(const Message& message) override;

    Handler m_handler;
    Handler m_reflected;
};

} // namespace win
