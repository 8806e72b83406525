#include "dtm/fdt/communication/EventSink.h"

#include "dtm/fdt/communication/ICommunicationEventTarget.h"
#include "dtm/foundation/errors/Catch.h"
#include "dtm/foundation/threading/GIT.h"
#include "interfaces/TypeLibraries.h"
#include "platform/com/Bstr.h"
#include "platform/com/Object.h"

namespace {

/// The sink that the frame is given. Whatever happens to an event, the frame hears S_OK. It is called on any of the
/// apartment's threads, and several calls may run at once.
class CCommunicationEventsProxy final : public com::Object<com::Dual<IFdtCommunicationEvents, kFdtLibrary>,
                                                           com::Dual<IFdtCommunicationEvents2, kFdtLibrary>> {
public:
    CCommunicationEventsProxy(std::weak_ptr<ICommunicationEventTarget> target,
                              std::shared_ptr<ICommunicationEventTarget> afterwards, CEventApartment::Hold hold)
        : m_target(std::move(target)), m_afterwards(std::move(afterwards)), m_hold(std::move(hold))
    {
    }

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
    CEventApartment::Hold m_hold;
};

} // namespace

CEventSink::CEventSink(std::weak_ptr<ICommunicationEventTarget> target,
                       std::shared_ptr<ICommunicationEventTarget> afterwards, EventSinkSettings settings)
    : m_target(std::move(target)), m_afterwards(std::move(afterwards)), m_settings(std::move(settings))
{
}

CEventSink::~CEventSink()
{
    // A frame that still holds the sink may go on calling it: its answers then go to `afterwards`.
    GetGIT().RevokeInterface(m_cookie.exchange(0));
}

void CEventSink::Start()
{
    if (m_cookie) {
        return;
    }
    m_cookie = m_settings.apartment->Register(
        [target = m_target, afterwards = m_afterwards](CEventApartment::Hold hold) {
            return com::Make<CCommunicationEventsProxy>(target, afterwards, std::move(hold)).As<IUnknown>();
        },
        __uuidof(IFdtCommunicationEvents), m_settings.startTimeoutMs);
}

com::Ptr<IUnknown> CEventSink::GetEventSink() const
{
    return GetGIT().GetInterface(m_cookie, IID_IUnknown);
}
