#include "dtm/foundation/threading/MessageDecoupler.h"

#include "dtm/foundation/errors/Catch.h"

#include <memory>

namespace {

constexpr LRESULT kHandled = 1;

} // namespace

CMessageDecoupler* CMessageDecoupler::Create(IDecoupledMessages* target)
{
    auto decoupler = std::make_unique<CMessageDecoupler>();
    // A class of the system, so that none of ours has to be unregistered before the DLL goes.
    const HWND window =
        CreateWindowExW(0, L"STATIC", nullptr, 0, 0, 0, 0, 0, nullptr, nullptr, com::Module::Instance(), nullptr);
    if (!window) {
        return nullptr;
    }
    decoupler->m_window = window;
    decoupler->m_target = target;
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(decoupler.get()));
    decoupler->m_systemProc =
        reinterpret_cast<WNDPROC>(SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&WindowProc)));
    return decoupler.release();
}

bool CMessageDecoupler::PostCloseRequest() const
{
    const HWND window = m_window;
    return window && PostMessageW(window, kCloseRequest, 0, 0);
}

bool CMessageDecoupler::PostText(std::wstring text) const
{
    const HWND window = m_window;
    auto record = std::make_unique<std::wstring>(std::move(text));
    if (!window || !PostMessageW(window, kDecoupledMessage, reinterpret_cast<WPARAM>(record.get()), 0)) {
        return false;
    }
    std::ignore = record.release();
    return true;
}

std::wstring CMessageDecoupler::TakeText(WPARAM wParam)
{
    const std::unique_ptr<std::wstring> record(reinterpret_cast<std::wstring*>(wParam));
    return record ? std::move(*record) : std::wstring();
}

void CMessageDecoupler::Destroy()
{
    m_target = nullptr;
    // Only its own thread can destroy a window.
    if (const HWND window = m_window; window && !DestroyWindow(window)) {
        PostCloseRequest();
    }
}

LRESULT CALLBACK CMessageDecoupler::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) noexcept
{
    auto* self = reinterpret_cast<CMessageDecoupler*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    LRESULT result = 0;
    ++self->m_messageDepth;
    CatchAndLog(Here(), [&] { result = self->ProcessWindowMessage(message, wParam, lParam); });
    if (--self->m_messageDepth == 0 && !self->m_window) {
        self->OnFinalMessage();
    }
    return result;
}

LRESULT CMessageDecoupler::ProcessWindowMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    const HWND window = m_window;
    switch (message) {
    case kCloseRequest:
        SendMessageW(window, WM_CLOSE, 0, 0);
        return kHandled;
    case kDecoupledMessage:
        if (IDecoupledMessages* target = m_target) {
            target->OnDecoupledMessage(message, wParam, lParam);
        } else {
            TakeText(wParam);
        }
        return kHandled;
    case WM_NCDESTROY:
        DiscardPostedTexts();
        SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_systemProc));
        m_window = nullptr;
        break;
    }
    return CallWindowProcW(m_systemProc, window, message, wParam, lParam);
}

void CMessageDecoupler::DiscardPostedTexts() const
{
    MSG posted{};
    while (PeekMessageW(&posted, m_window, kDecoupledMessage, kDecoupledMessage, PM_REMOVE)) {
        // WM_QUIT passes every filter.
        if (posted.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(posted.wParam));
            return;
        }
        TakeText(posted.wParam);
    }
}

void CMessageDecoupler::OnFinalMessage()
{
    const std::unique_ptr<CMessageDecoupler> self(this);
    if (IDecoupledMessages* target = m_target.exchange(nullptr)) {
        CatchAndLog(Here(), [&] { target->AsynchronousReleaseDTM(); });
    }
}
