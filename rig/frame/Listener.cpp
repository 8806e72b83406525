#include "rig/frame/Listener.h"

#include "rig/common/Ask.h"

#include "platform/text/Encoding.h"

namespace rig {

std::string Notification::Text() const
{
    return std::to_string(kind) + (data.empty() ? "" : ' ' + text::ToUtf8(data));
}

STDMETHODIMP Listener::Init(BSTR invokeId, BSTR, IDtm* dtm, VARIANT_BOOL* result)
{
    return com::Guard([&] {
        VARIANT_BOOL& registered = com::Out(result);
        m_invokeId = com::Text(invokeId);
        // A refused control keeps no DTM, or its release would take the registration of another by its invoke id.
        const com::Ptr<IDtm> offered = dtm;
        registered = com::ToVariantBool(
            Ask(offered, &IDTMBaseServices::RegisterActiveXControl, m_progId, m_invokeId, Unknown(), false));
        m_dtm = offered;
    });
}

STDMETHODIMP Listener::PrepareToRelease(VARIANT_BOOL* result)
{
    return com::Guard([&] {
        VARIANT_BOOL& released = com::Out(result);
        if (const com::Ptr<IDtm> dtm = std::move(m_dtm)) {
            Ask(dtm, &IDTMBaseServices::UnregisterActiveXControl, m_invokeId, false);
        }
        released = VARIANT_TRUE;
    });
}

STDMETHODIMP Listener::UpdateUI(LONG kind, VARIANT data)
{
    return com::Guard([&] { m_notifications.Add({kind, com::Variant(data).ToText()}); });
}

} // namespace rig
