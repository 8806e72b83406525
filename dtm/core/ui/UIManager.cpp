#include "dtm/core/ui/UIManager.h"

#include "dtm/core/ui/NotificationQueue.h"
#include "dtm/foundation/errors/Catch.h"
#include "dtm/foundation/log/Logger.h"
#include "dtm/foundation/text/StringUtilities.h"
#include "dtm/foundation/threading/GIT.h"
#include "dtm/foundation/threading/InvokeDecoupler.h"
#include "dtm/foundation/xml/XMLLoader.h"
#include "dtm/ports/IContainerServices.h"
#include "dtm/ports/IDTMNotification.h"
#include "interfaces/Fdt.h"
#include "platform/thread/MessageWait.h"

#include <algorithm>
#include <iterator>
#include <mutex>

namespace {

constexpr std::wstring_view kFunctionIdSuffix = L"=FunctionId";

constexpr std::wstring_view kFunctionCallTemplate =
    L"<?xml version='1.0'?><FDT xmlns='x-schema:DTMFunctionCallSchema.xml' xmlns:func='x-schema:DTMFunctionsSchema.xml'"
    L" xmlns:appId='x-schema:FDTApplicationIdSchema.xml' xmlns:ops='xschema:FDTOperationPhaseSchema.xml' >"
    L"<FDTFunctionCall func:functionId='0' /></FDT>";

/// Serves the thread's messages until `done` says so, but only for a moment.
template <class Done>
void PumpBriefly(Done done)
{
    constexpr DWORD kLimitMs = 100;
    constexpr DWORD kPauseMs = 10;
    const DWORD start = GetTickCount();
    while (!done() && GetTickCount() - start < kLimitMs) {
        Threading::PumpWaitingMessages();
        Sleep(kPauseMs);
    }
}

bool Matches(const _RegisteredUserControl& control, std::wstring_view progId, long functionId)
{
    std::wstring wanted(progId);
    if (control.progId.ends_with(kFunctionIdSuffix)) {
        wanted.append(L".").append(text::ToString(functionId)).append(kFunctionIdSuffix);
    }
    return control.progId == wanted;
}

/// Whether the release of this invoke id takes the control.
bool IsNamedBy(const _RegisteredUserControl& control, std::wstring_view invokeId)
{
    return CStringUtilities::Equals(control.invokeId, invokeId, /*ignoreCase*/ true);
}

/// Carries a prepared close request to a thread of its own.
class _CloseActiveXRequestFunctionObject final : public IDecoupledFunctionObject {
public:
    explicit _CloseActiveXRequestFunctionObject(std::function<bool()> request) : m_request(std::move(request)) {}

    void Execute() override { m_request(); }

private:
    std::function<bool()> m_request;
};

} // namespace

CUIManager::CUIManager() : m_queue(std::make_shared<CNotificationQueue>()) {}

CUIManager::~CUIManager()
{
    CatchAndLog(Here(), [&] { Terminate(); });
}

void CUIManager::Initialize(IContainerServices& container, IDTMNotification& notification)
{
    m_container = &container;
    m_notification = &notification;
}

void CUIManager::Shutdown()
{
    if (!RefuseNotifications()) {
        return;
    }
    CloseAll();
    m_queue->Stop();
    // A delivery that was under way has ended, or is the one that asked for this: what waits comes after it.
    CAutoLock lock(m_lock);
    m_frameThread = GetCurrentThreadId();
    lock.Unlock();
    HandOverWaiting();
}

void CUIManager::Terminate()
{
    RefuseNotifications();
    m_queue->Stop();
    HandOverWaiting();

    CAutoLock lock(m_lock);
    const std::vector<_RegisteredUserControl> remaining = std::exchange(m_controls, {});
    m_waiting.clear();
    lock.Unlock();
    for (const _RegisteredUserControl& control : remaining) {
        GetGIT().RevokeInterface(control.cookie);
    }
}

/// True the first time. What the queue has not delivered then waits for the controls that the frame keeps open.
bool CUIManager::RefuseNotifications()
{
    const CAutoLock lock(m_lock);
    if (m_closed.exchange(true)) {
        return false;
    }
    std::ranges::move(m_queue->TakeWaiting(), std::back_inserter(m_waiting));
    return true;
}

template <class Predicate>
std::optional<_RegisteredUserControl> CUIManager::FindFirst(Predicate matches) const
{
    const CAutoLock lock(m_lock);
    const auto found = std::ranges::find_if(m_controls, matches);
    return found != m_controls.end() ? std::optional(*found) : std::nullopt;
}

std::optional<_RegisteredUserControl> CUIManager::RegisterControl(std::wstring_view progId, std::wstring_view invokeId,
                                                                  IUnknown* control)
{
    // Controls register on the frame's thread alone, so no other can come between this look and the entry.
    const std::optional<_RegisteredUserControl> inTheWay = FindFirst([&](const _RegisteredUserControl& registered) {
        return registered.progId == progId || IsNamedBy(registered, invokeId);
    });
    if (inTheWay) {
        return inTheWay;
    }
    // Only a DTM that a control looks at needs a thread for its notifications: a full bus has more than a hundred
    // DTMs, and each thread costs a frame of 32 bit a megabyte.
    if (!m_closed) {
        PassOn(L"CUIManager::RegisterControl", [&] { m_queue->Start(); });
    }
    _RegisteredUserControl entry{std::wstring(progId), std::wstring(invokeId)};
    entry.cookie = PassOn(L"_RegisteredUserControl::Initialize",
                          [&] { return GetGIT().RegisterInterface(control, __uuidof(IDtmActiveXControl)); });

    CAutoLock lock(m_lock);
    m_controls.push_back(std::move(entry));
    lock.Unlock();
    m_notification->SignalFunctionChanged();
    return std::nullopt;
}

std::optional<std::wstring> CUIManager::UnregisterControl(std::wstring_view invokeId)
{
    const std::optional<_RegisteredUserControl> control = TakeControl(invokeId);
    if (!control) {
        return std::nullopt;
    }
    m_queue->Remove(control->cookie);
    DestroyControl(*control);
    if (!m_closed) {
        m_notification->SignalFunctionChanged();
    }
    return control->invokeId;
}

std::optional<_RegisteredUserControl> CUIManager::TakeControl(std::wstring_view invokeId)
{
    const CAutoLock lock(m_lock);
    const auto found = std::ranges::find_if(
        m_controls, [&](const _RegisteredUserControl& control) { return IsNamedBy(control, invokeId); });
    if (found == m_controls.end()) {
        return std::nullopt;
    }
    _RegisteredUserControl control = std::move(*found);
    m_controls.erase(found);
    std::erase_if(m_waiting, [&](const _Notification& waiting) { return waiting.cookie == control.cookie; });
    return control;
}

void CUIManager::DestroyControl(const _RegisteredUserControl& control)
{
    // A delivery that is already under way arrives on this very thread.
    m_queue->Pause();
    PumpBriefly([&] { return m_queue->IsStill(); });
    GetGIT().RevokeInterface(control.cookie);
    m_queue->Resume();

    m_notification->SingalApplicationClosed(control.invokeId);
    Log(LogLevel::LibraryTrace, L"CUIManager::DestroyControl", L"ActiveX is released");
}

void CUIManager::NotifyAllControls(NotificationKind kind, std::wstring_view text)
{
    Broadcast(kind, text, nullptr);
}

std::weak_ptr<const void> CUIManager::NotifyAllControlsTracked(NotificationKind kind, std::wstring_view text)
{
    const auto tracker = std::make_shared<const bool>();
    Broadcast(kind, text, tracker);
    return tracker;
}

void CUIManager::Broadcast(NotificationKind kind, std::wstring_view text, const std::shared_ptr<const void>& tracker)
{
    CAutoLock lock(m_lock);
    for (const _RegisteredUserControl& control : m_controls) {
        Send({control.cookie, kind, std::wstring(text), tracker});
    }
    lock.Unlock();
    HandOverWaiting();
}

void CUIManager::NotifyControl(std::wstring_view progId, NotificationKind kind, std::wstring_view text)
{
    CAutoLock lock(m_lock);
    if (const auto control = FindControl(progId, kAnyFunction)) {
        Send({control->cookie, kind, std::wstring(text)});
    }
    lock.Unlock();
    HandOverWaiting();
}

/// Under the manager's lock, so that what is sent keeps its place behind what the queue hands back at the shutdown.
void CUIManager::Send(_Notification notification)
{
    if (m_closed) {
        m_waiting.push_back(std::move(notification));
    } else {
        m_queue->Push(std::move(notification));
    }
}

/// Only on the frame's thread, once the notification thread has shut: one delivery at a time, as that thread made
/// them, so that what a control sends while it hears one waits behind the others.
void CUIManager::HandOverWaiting()
{
    std::unique_lock lock(m_lock);
    if (m_frameThread != GetCurrentThreadId() || std::exchange(m_handingOver, true)) {
        return;
    }
    while (!m_waiting.empty()) {
        const _Notification next = std::move(m_waiting.front());
        m_waiting.pop_front();
        lock.unlock();
        CatchAndLog(Here(), [&] { DeliverNotification(next); });
        lock.lock();
    }
    m_handingOver = false;
}

std::optional<_RegisteredUserControl> CUIManager::FindControl(std::wstring_view progId, long functionId) const
{
    return FindFirst([&](const _RegisteredUserControl& control) { return Matches(control, progId, functionId); });
}

bool CUIManager::IsControlRegistered(std::wstring_view progId, long functionId) const
{
    return FindControl(progId, functionId).has_value();
}

bool CUIManager::HasRegisteredControls() const
{
    const CAutoLock lock(m_lock);
    return !m_controls.empty();
}

std::vector<_RegisteredUserControl> CUIManager::CopyControls() const
{
    const CAutoLock lock(m_lock);
    return m_controls;
}

bool CUIManager::RequestOpenControl(long functionId)
{
    bool accepted = false;
    CatchAndLog(Here(), [&] {
        const xml::Document call = LoadXml(kFunctionCallTemplate);
        call.SetValueAt(L"//@func:functionId", functionId);
        accepted = m_container && m_container->OpenActiveXRequest(call.Xml());
    });
    return accepted;
}

bool CUIManager::RequestClose(std::wstring_view invokeId)
{
    bool started = false;
    CatchAndLog(Here(), [&] {
        started = m_container && CInvokeDecoupler::InvokeAsync(std::make_unique<_CloseActiveXRequestFunctionObject>(
                                     m_container->PrepareCloseActiveXRequest(invokeId)));
    });
    return started;
}

void CUIManager::CloseAll()
{
    const std::vector<_RegisteredUserControl> controls = CopyControls();
    if (controls.empty()) {
        Log(LogLevel::LibraryTrace, L"CUIManager::CloseAll", L"No ActiveX control is left open!");
        return;
    }
    for (const _RegisteredUserControl& control : controls) {
        m_container->CloseActiveXRequest(control.invokeId, /*decouple*/ false);
    }
    PumpBriefly([&] { return !HasRegisteredControls(); });
}
