#include "rig/engineer/TextWatch.h"

#include "platform/com/Bstr.h"

namespace rig {

STDMETHODIMP TextWatch::TranslateText(BSTR key, BSTR* text)
{
    const HRESULT result = m_services->TranslateText(key, text);
    return com::Guard([&] {
        if (SUCCEEDED(result) && text && com::View(*text) == com::View(key)) {
            m_echoed.emplace(com::View(key));
        }
        return result;
    });
}

IUnknown* TextWatch::FindInterface(REFIID iid) noexcept
{
    if (iid == __uuidof(IDtm)) {
        return static_cast<IDtm*>(this);
    }
    if (iid == __uuidof(IDTMBaseServices)) {
        return static_cast<IDTMBaseServices*>(this);
    }
    // The watch holds the DTM, so its interface lives on after `found` lets go, until QueryInterface counts it.
    com::Ptr<IUnknown> found;
    m_dtm->QueryInterface(iid, found.PutVoid());
    return found.Get();
}

} // namespace rig
