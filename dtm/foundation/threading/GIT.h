#pragma once

#include "platform/com/Ptr.h"

#include <atomic>

#include <objbase.h>

/// The Global Interface Table: one thread registers an interface, and any other gets a proxy for the cookie.
class CGIT {
public:
    static CGIT& GetInstance();

    /// Throws CBaseException when COM refuses.
    DWORD RegisterInterface(IUnknown* object, const IID& interfaceId);

    template <class Interface>
    DWORD RegisterInterface(Interface* object)
    {
        return RegisterInterface(object, __uuidof(Interface));
    }

    /// Null for the cookie 0 and whenever the table has nothing to give.
    com::Ptr<IUnknown> GetInterface(DWORD cookie, const IID& interfaceId);

    template <class Interface>
    com::Ptr<Interface> GetInterface(DWORD cookie)
    {
        return com::Ptr<Interface>(static_cast<Interface*>(GetInterface(cookie, __uuidof(Interface)).Get()));
    }

    /// Ignores the cookie 0.
    void RevokeInterface(DWORD cookie) noexcept;

private:
    IGlobalInterfaceTable& Table();

    // Never released: the table lives as long as the process, and COM may not be called while we are unloaded.
    std::atomic<IGlobalInterfaceTable*> m_table = nullptr;
};

CGIT& GetGIT();
