#include "platform/com/Object.h"

#include "platform/com/Guard.h"

#include <cstring>
#include <limits>

namespace com {

Ptr<IUnknown> ObjectRoot::Launch(std::unique_ptr<ObjectRoot> object, IUnknown* outer)
{
    ObjectRoot& root = *object.release();
    Ptr<IUnknown> inner(&root.m_inner);
    if (outer) {
        root.m_controlling = outer;
    }
    root.FinalConstruct();
    return inner;
}

STDMETHODIMP ObjectRoot::Inner::QueryInterface(REFIID asked, void** result)
{
    if (!result) {
        return E_POINTER;
    }
    // The system's marshaller may hand over an id that lies in its buffer without the alignment of a GUID.
    IID iid;
    std::memcpy(&iid, static_cast<const void*>(&asked), sizeof iid);
    IUnknown* found = iid == IID_IUnknown ? this : m_object.FindInterface(iid);
    *result = found;
    if (!found) {
        return E_NOINTERFACE;
    }
    found->AddRef();
    return S_OK;
}

STDMETHODIMP_(ULONG) ObjectRoot::Inner::AddRef()
{
    return static_cast<ULONG>(++m_references);
}

STDMETHODIMP_(ULONG) ObjectRoot::Inner::Release()
{
    const LONG remaining = --m_references;
    if (remaining == 0) {
        // Far from zero, so that references taken and dropped during destruction cannot delete the object again.
        m_references = -(std::numeric_limits<LONG>::max() / 2);
        const std::unique_ptr<ObjectRoot> object(&m_object);
        Guard([&] { object->FinalRelease(); });
    }
    return static_cast<ULONG>(remaining);
}

} // namespace com
