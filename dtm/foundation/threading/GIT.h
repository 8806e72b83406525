#pragma once

#include "platform/com/InterfaceTable.h"

/// The process's Global Interface Table, as the DTM reaches it.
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
    com::Ptr<IUnknown> GetInterface(DWORD cookie, const IID& interfaceId) { return m_table.Get(cookie, interfaceId); }

    template <class Interface>
    com::Ptr<Interface> GetInterface(DWORD cookie)
    {
        return com::Ptr<Interface>(static_cast<Interface*>(GetInterface(cookie, __uuidof(Interface)).Get()));
    }

    /// Ignores the cookie 0.
    void RevokeInterface(DWORD cookie) noexcept { m_table.Revoke(cookie); }

private:
    com::InterfaceTable m_table;
};

CGIT& GetGIT();
