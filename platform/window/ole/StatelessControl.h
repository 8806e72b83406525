#pragma once

#include "platform/com/Dual.h"
#include "platform/com/Object.h"

#include <ocidl.h>

namespace win {

/// What a container can learn about a control's class.
struct ControlClass {
    CLSID id;
    com::TypeLibrary library;
    /// The default interface, the only one that reports errors through error objects.
    IID primary;
    /// The extent that the control asks for until the container gives it one.
    SIZE dialogUnits;
};

/// The half of an ActiveX control that needs no window: it names its class, and has no properties to store or edit.
class StatelessControl : public com::Object<IPersistStreamInit, IPersistStorage, ISupportErrorInfo,
                                            ISpecifyPropertyPages, IProvideClassInfo2> {
public:
    // IPersistStreamInit and IPersistStorage
    STDMETHODIMP GetClassID(CLSID* id) override;
    STDMETHODIMP IsDirty() override { return S_FALSE; }
    STDMETHODIMP InitNew() override { return S_OK; }
    STDMETHODIMP Load(IStream* stream) override { return stream ? S_OK : E_POINTER; }
    STDMETHODIMP Save(IStream* stream, BOOL) override { return stream ? S_OK : E_POINTER; }
    STDMETHODIMP GetSizeMax(ULARGE_INTEGER* size) override;
    STDMETHODIMP InitNew(IStorage*) override { return S_OK; }
    STDMETHODIMP Load(IStorage* storage) override { return storage ? S_OK : E_POINTER; }
    STDMETHODIMP Save(IStorage* storage, BOOL) override { return storage ? S_OK : E_POINTER; }
    STDMETHODIMP SaveCompleted(IStorage*) override { return S_OK; }
    STDMETHODIMP HandsOffStorage() override { return S_OK; }

    // ISupportErrorInfo
    STDMETHODIMP InterfaceSupportsErrorInfo(REFIID iid) override { return iid == m_class.primary ? S_OK : S_FALSE; }

    // ISpecifyPropertyPages
    STDMETHODIMP GetPages(CAUUID* pages) override;

    // IProvideClassInfo2
    STDMETHODIMP GetClassInfo(ITypeInfo** info) override;
    STDMETHODIMP GetGUID(DWORD kind, GUID* guid) override;

protected:
    explicit StatelessControl(const ControlClass& controlClass) : m_class(controlClass) {}

    const ControlClass& Class() const { return m_class; }
    IUnknown* FindInterface(REFIID iid) noexcept override;

private:
    ControlClass m_class;
};

} // namespace win
