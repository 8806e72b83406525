#pragma once

#include "platform/com/Ptr.h"

#include <atomic>
#include <optional>

namespace com {

/// The Global Interface Table: one thread registers an interface, and any other gets a proxy for the cookie. The table
/// is fetched on first use; throws E_POINTER when COM has none to give.
class InterfaceTable {
public:
    /// Nothing when the table refuses the object.
    std::optional<DWORD> Register(IUnknown* object, const IID& interfaceId);
    /// Null for the cookie 0 and whenever the table has nothing to give.
    Ptr<IUnknown> Get(DWORD cookie, const IID& interfaceId);
    /// Ignores the cookie 0.
    void Revoke(DWORD cookie) noexcept;

private:
    IGlobalInterfaceTable& Table();

    // Never released: the table lives as long as the process, and COM may not be called while we are unloaded.
    std::atomic<IGlobalInterfaceTable*> m_table = nullptr;
};

} // namespace com
