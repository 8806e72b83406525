#pragma once

#include "platform/com/Module.h"
#include "platform/system/Win32.h"

#include <atomic>
#include <string>

/// What a CMessageDecoupler calls, on the thread of its window.
class IDecoupledMessages {
public:
    virtual ~IDecoupledMessages() = default;
    /// The target must take the text out of wParam with CMessageDecoupler::TakeText.
    virtual void OnDecoupledMessage(UINT message, WPARAM wParam, LPARAM lParam) = 0;
    /// The decoupler is gone when this returns.
    virtual void AsynchronousReleaseDTM() = 0;
};

/// A hidden window that runs posted work on the thread that created it. The object ends with its window.
class CMessageDecoupler {
public:
    static constexpr UINT kCloseRequest = WM_APP + 99;
    static constexpr UINT kDecoupledMessage = WM_APP + 100;

    /// Null when the window cannot be created.
    static CMessageDecoupler* Create(IDecoupledMessages* target);

    HWND GetWindow() const { return m_window; }

    /// From any thread: the window ends, and then calls AsynchronousReleaseDTM.
    bool PostCloseRequest() const;
    /// From any thread: the text goes to OnDecoupledMessage.
    bool PostText(std::wstring text) const;
    static std::wstring TakeText(WPARAM wParam);

    /// Ends the window without a word to the target, which must call this if it goes first.
    void Destroy();

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) noexcept;
    LRESULT ProcessWindowMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void DiscardPostedTexts() const;
    void OnFinalMessage();

    com::ModuleLock m_moduleLock;
    std::atomic<HWND> m_window = nullptr;
    WNDPROC m_systemProc = nullptr;
    std::atomic<IDecoupledMessages*> m_target = nullptr;
    unsigned m_messageDepth = 0;
};
