#pragma once

#include "platform/com/Guard.h"
#include "platform/com/Ptr.h"

namespace com {

/// Names a registered type library.
struct TypeLibrary {
    GUID id;
    WORD major = 1;
    WORD minor = 0;
};

/// The description of one interface or class. Throws when the library is not registered.
Ptr<ITypeInfo> LoadTypeInfo(const TypeLibrary& library, REFGUID type);

/// A base for Object<> that answers the IDispatch part of a dual interface from its type library.
template <class DualInterface, const TypeLibrary& Library>
class Dual : public DualInterface {
public:
    using Interface = DualInterface;

    STDMETHODIMP GetTypeInfoCount(UINT* count) override
    {
        return Guard([&] { Out(count) = 1; });
    }

    STDMETHODIMP GetTypeInfo(UINT index, LCID, ITypeInfo** info) override
    {
        return Guard([&] {
            ITypeInfo*& result = Out(info);
            if (index != 0) {
                return DISP_E_BADINDEX;
            }
            result = TypeInfo().Detach();
            return S_OK;
        });
    }

    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) override
    {
        return Guard([&] { return names && ids ? TypeInfo()->GetIDsOfNames(names, count, ids) : E_POINTER; });
    }

    STDMETHODIMP Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* arguments, VARIANT* result,
                        EXCEPINFO* exception, UINT* badArgument) override
    {
        Interface* self = this;
        return Guard([&] { return TypeInfo()->Invoke(self, id, flags, arguments, result, exception, badArgument); });
    }

private:
    Ptr<ITypeInfo> TypeInfo()
    {
        // Kept by the object: a static would have to be released under the loader lock.
        if (!m_typeInfo) {
            m_typeInfo = LoadTypeInfo(Library, __uuidof(Interface));
        }
        return m_typeInfo;
    }

    Ptr<ITypeInfo> m_typeInfo;
};

} // namespace com
