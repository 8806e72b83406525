#include "platform/window/ole/StatelessControl.h"

namespace win {

STDMETHODIMP StatelessControl::GetClassID(CLSID* id)
{
    return com::Guard([&] { com::Out(id) = m_class.id; });
}

STDMETHODIMP StatelessControl::GetSizeMax(ULARGE_INTEGER* size)
{
    return com::Guard([&] { com::Out(size); });
}

STDMETHODIMP StatelessControl::GetPages(CAUUID* pages)
{
    return com::Guard([&] { com::Out(pages); });
}

STDMETHODIMP StatelessControl::GetClassInfo(ITypeInfo** info)
{
    return com::Guard([&] {
        ITypeInfo*& result = com::Out(info);
        result = com::LoadTypeInfo(m_class.library, m_class.id).Detach();
    });
}

STDMETHODIMP StatelessControl::GetGUID(DWORD, GUID* guid)
{
    // The one kind that exists asks for the event interface, and there are no events.
    return com::Guard([&] {
        com::Out(guid);
        return E_FAIL;
    });
}

IUnknown* StatelessControl::FindInterface(REFIID iid) noexcept
{
    if (iid == IID_IPersist) {
        return static_cast<IPersistStreamInit*>(this);
    }
    return Extend::FindInterface(iid == IID_IProvideClassInfo ? IID_IProvideClassInfo2 : iid);
}

} // namespace win
