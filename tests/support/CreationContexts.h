/*
 * Compares the activation context current at each window creation on this thread with the one that
 * CommonControlsScope activates. The constructor takes that context as the reference and installs
 * a thread hook; the hook counts each creation and records the class name where the contexts
 * differ. The destructor must run on the same thread, as the hook finds its object through a
 * thread-local pointer.
 */
#pragma once

#include "platform/window/CommonControlsScope.h"

#include <windows.h>

#include <stdexcept>
#include <string>
#include <vector>

/// Notes the class of every window that this thread creates while it lives outside the activation context of the
/// program's own manifest, as our servers have it. The program must carry a server's manifest.
class CreationContexts {
public:
    CreationContexts() : m_ours(Ours())
    {
        HANDLE outside = nullptr;
        GetCurrentActCtx(&outside);
        // GetCurrentActCtx added a reference; only the handle's value is compared from here on.
        ReleaseActCtx(outside);
        if (!m_ours || m_ours == outside) {
            throw std::logic_error("the program has no manifest of a server");
        }
        watch = this;
        m_hook = SetWindowsHookExW(WH_CBT, Notice, nullptr, GetCurrentThreadId());
    }

    ~CreationContexts()
    {
        UnhookWindowsHookEx(m_hook);
        watch = nullptr;
        ReleaseActCtx(m_ours);
    }

    // A copy would unhook and release the same handles twice.
    CreationContexts(const CreationContexts&) = delete;
    CreationContexts& operator=(const CreationContexts&) = delete;

    const std::vector<std::wstring>& Outside() const { return m_outside; }
    int Created() const { return m_created; }

private:
    // The reference taken here outlasts the scope, and the destructor gives it back.
    static HANDLE Ours()
    {
        const win::CommonControlsScope scope;
        HANDLE context = nullptr;
        GetCurrentActCtx(&context);
        return context;
    }

    static LRESULT CALLBACK Notice(int code, WPARAM window, LPARAM details)
    {
        if (code == HCBT_CREATEWND && watch) {
            HANDLE current = nullptr;
            GetCurrentActCtx(&current);
            ReleaseActCtx(current);
            ++watch->m_created;
            if (current != watch->m_ours) {
                wchar_t name[256] = {};
                // At this notice the window already exists, so its class can be read.
                GetClassNameW(reinterpret_cast<HWND>(window), name, static_cast<int>(std::size(name)));
                watch->m_outside.emplace_back(name);
            }
        }
        return CallNextHookEx(nullptr, code, window, details);
    }

    static inline thread_local CreationContexts* watch = nullptr;

    HANDLE m_ours;
    HHOOK m_hook = nullptr;
    int m_created = 0;
    std::vector<std::wstring> m_outside;
};
