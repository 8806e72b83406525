/*
 * Activates the activation context of the module's manifest for as long as a scope lives. The
 * context is created once and shared by all scopes, and the first scope also registers the control
 * classes. Activation is a stack kept per thread, so scopes must nest and end on the thread that
 * opened them.
 */
#include "platform/window/CommonControlsScope.h"

#include "platform/com/Handles.h"
#include "platform/com/Module.h"

#include <commctrl.h>

namespace win {

namespace {

/// The activation context of this DLL's manifest. A program has none.
class Manifest {
public:
    Manifest()
    {
        ACTCTXW request{};
        request.cbSize = sizeof request;
        request.dwFlags = ACTCTX_FLAG_HMODULE_VALID | ACTCTX_FLAG_RESOURCE_NAME_VALID;
        request.hModule = com::Module::Instance();
        request.lpResourceName = ISOLATIONAWARE_MANIFEST_RESOURCE_ID;
        const HANDLE context = CreateActCtxW(&request);
        // CreateActCtxW reports failure with INVALID_HANDLE_VALUE, not null. Stored as null, it
        // makes Activate return false, and the scope then does nothing.
        m_context.reset(context == INVALID_HANDLE_VALUE ? nullptr : context);
    }

    Manifest(const Manifest&) = delete;
    Manifest& operator=(const Manifest&) = delete;

    bool Activate(ULONG_PTR& cookie) const { return m_context && ActivateActCtx(m_context.get(), &cookie); }

private:
    Unique<HANDLE, ReleaseActCtx> m_context;
};

const Manifest& OurManifest()
{
    static const Manifest manifest;
    return manifest;
}

/// Registers the classes of version 6, so it must run inside the context.
struct ControlClasses {
    ControlClasses()
    {
        const INITCOMMONCONTROLSEX classes{sizeof classes, ICC_WIN95_CLASSES | ICC_INTERNET_CLASSES};
        InitCommonControlsEx(&classes);
    }
};

} // namespace

// m_cookie must stay declared before m_active: its initialiser of 0 would otherwise run after
// Activate and wipe the cookie.
CommonControlsScope::CommonControlsScope() : m_active(OurManifest().Activate(m_cookie))
{
    static const ControlClasses classes;
}

CommonControlsScope::~CommonControlsScope()
{
    if (m_active) {
        DeactivateActCtx(0, m_cookie);
    }
}

} // namespace win
