#include "dtm/fdt/communication/EventSink.h"

#include "dtm/fdt/communication/ICommunicationEventTarget.h"
#include "dtm/foundation/errors/Catch.h"
#include "interfaces/TypeLibraries.h"
#include "platform/com/Bstr.h"
#include "platform/com/Error.h"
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

CEventSink::~CEventSink() = default;

void CEventSink::Start()
{
    const std::scoped_lock lock(m_mutex);
    if (!m_sink) {
        // A frame that still holds it after this object has gone may go on calling it: its answers then go to
        // `afterwards`.
        m_sink = com::Make<CCommunicationEventsProxy>(m_target, m_afterwards,
                                                      m_settings.apartment->Enter(m_settings.startTimeoutMs))
                     .As<IUnknown>();
    }
}

com::Ptr<IUnknown> CEventSink::GetEventSink() const
{
    com::Ptr<IUnknown> sink;
    {
        const std::scoped_lock lock(m_mutex);
        sink = m_sink;
    }
    if (!sink) {
        return nullptr;
    }
    com::Ptr<IStream> stream =
        m_settings.apartment->Marshal(sink.Get(), __uuidof(IFdtCommunicationEvents), m_settings.startTimeoutMs);
    com::Ptr<IUnknown> here;
    com::Check(CoGetInterfaceAndReleaseStream(stream.Detach(), IID_IUnknown, here.PutVoid()));
    return here;
}
