#include "dtm/fdt/communication/EventThread.h"

#include "dtm/fdt/communication/ICommunicationEventTarget.h"
#include "dtm/foundation/errors/Catch.h"
#include "dtm/foundation/threading/GIT.h"
#include "interfaces/TypeLibraries.h"
#include "platform/com/Apartment.h"
#include "platform/com/Bstr.h"
#include "platform/com/Object.h"
#include "platform/thread/Event.h"
#include "platform/thread/MessageWait.h"
#include "platform/thread/Thread.h"

namespace {

/// The sink that the frame is given. Whatever happens to an event, the frame hears S_OK.
class CCommunicationEventsProxy final : public com::Object<com::Dual<IFdtCommunicationEvents, kFdtLibrary>,
                                                           com::Dual<IFdtCommunicationEvents2, kFdtLibrary>> {
public:
    CCommunicationEventsProxy(std::weak_ptr<ICommunicationEventTarget> target,
                              std::shared_ptr<ICommunicationEventTarget> afterwards,
                              std::shared_ptr<const Threading::CEvent> released)
        : m_target(std::move(target)), m_afterwards(std::move(afterwards)), m_released(std::move(released))
    {
    }

    ~CCommunicationEventsProxy() override { m_released->Set(); }

    STDMETHODIMP OnAbort(BSTR reference) override
    {
        return Forward(Here(), &ICommunicationEventTarget::OnAbort, reference);
    }

    STDMETHODIMP OnConnectResponse(BSTR invokeId, BSTR response) override
    {
        return Forward(Here(), &ICommunicationEventTarget::OnConnectResponse, invokeId, response);
    }

    STDMETHODIMP OnConnectResponse2(BSTR invokeId, BSTR parentInformation, BSTR response) override
    {
        return Forward(Here(), &ICommunicationEventTarget::OnConnectResponse2, invokeId, parentInformation, response);
    }

    STDMETHODIMP OnDisconnectResponse(BSTR invokeId, BSTR response) override
    {
        return Forward(Here(), &ICommunicationEventTarget::OnDisconnectResponse, invokeId, response);
    }

    STDMETHODIMP OnTransactionResponse(BSTR invokeId, BSTR response) override
    {
        return Forward(Here(), &ICommunicationEventTarget::OnTransactionResponse, invokeId, response);
    }

private:
    template <class Event, class... Texts>
    HRESULT Forward(const CLocation& location, Event event, Texts... texts) const
    {
        CatchAndLog(location, [&] {
            const std::shared_ptr<ICommunicationEventTarget> target = m_target.lock();
            (*(target ? target : m_afterwards).*event)(com::View(texts)...);
        });
        return S_OK;
    }

    std::weak_ptr<ICommunicationEventTarget> m_target;
    std::shared_ptr<ICommunicationEventTarget> m_afterwards;
    std::shared_ptr<const Threading::CEvent> m_released;
};

} // namespace

struct CEventThread::Shared {
    std::weak_ptr<ICommunicationEventTarget> target;
    std::shared_ptr<ICommunicationEventTarget> afterwards;
    EventThreadTimeouts timeouts;
    std::atomic<DWORD> sinkCookie = 0;
    Threading::CEvent started{Threading::kManualReset};
    Threading::CEvent stop{Threading::kManualReset};
    Threading::CEvent sinkReleased{Threading::kManualReset};
};

CEventThread::CEventThread(std::weak_ptr<ICommunicationEventTarget> target,
                           std::shared_ptr<ICommunicationEventTarget> afterwards, const EventThreadTimeouts& timeouts)
    : m_shared(std::make_shared<Shared>())
{
    m_shared->target = std::move(target);
    m_shared->afterwards = std::move(afterwards);
    m_shared->timeouts = timeouts;
}

CEventThread::~CEventThread()
{
    m_shared->stop.Set();
    if (HANDLE thread = m_thread.GetHandle(); thread && m_thread.GetId() != Threading::CurrentThreadId()) {
        DWORD index = 0;
        CoWaitForMultipleHandles(COWAIT_ALERTABLE, m_shared->timeouts.stop, 1, &thread, &index);
    }
}

// The log knows the start and the thread by the provider's names for them.

void CEventThread::Start()
{
    const CLocation location = L"CCommunicationProvider::StartEventThread";
    if (!m_thread) {
        CatchAndLog(location, [&] { m_thread = Threading::StartThread([shared = m_shared] { Run(shared); }); });
    }
    // This is the frame's thread, and registering the sink may need it.
    if (!m_thread || !Threading::WaitWithMessageLoop(m_shared->started.GetHandle(), m_shared->timeouts.start)) {
        throw CBaseException(location, ErrorCode::ThreadCreationFailed);
    }
}

com::Ptr<IUnknown> CEventThread::GetEventSink() const
{
    return GetGIT().GetInterface(m_shared->sinkCookie, IID_IUnknown);
}

void CEventThread::Run(const std::shared_ptr<Shared>& shared)
{
    const com::Apartment apartment(std::nothrow);
    const bool registered = CatchAndLog(L"CCommunicationProvider::EventThread", [&] {
        const std::shared_ptr<const Threading::CEvent> released(shared, &shared->sinkReleased);
        const auto sink = com::Make<CCommunicationEventsProxy>(shared->target, shared->afterwards, released);
        shared->sinkCookie = GetGIT().RegisterInterface<IFdtCommunicationEvents>(sink.Get());
    });
    shared->started.Set();
    if (!registered) {
        return;
    }

    Threading::WaitWithMessageLoop(shared->stop.GetHandle());
    GetGIT().RevokeInterface(shared->sinkCookie.exchange(0));
    Threading::WaitWithMessageLoop(shared->sinkReleased.GetHandle(), shared->timeouts.sinkRelease);
}
