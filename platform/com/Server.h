#pragma once

#include "platform/com/Object.h"
#include "platform/com/Registration.h"

#include <vector>

namespace com {

/// A class that a server offers: `{info, com::Construct<CMyClass>}`.
struct ServedClass {
    ClassInfo info;
    std::unique_ptr<ObjectRoot> (*construct)();
};

template <class T>
std::unique_ptr<ObjectRoot> Construct()
{
    return std::make_unique<T>();
}

/// What stands behind the four entry points of a DLL: its classes, their AppID and type library 1.
class Server {
public:
    /// `name` is the DLL's, without extension.
    explicit Server(std::wstring name, std::vector<ServedClass> classes = {}, Scope scope = Scope::Machine);
    virtual ~Server() = default;

    HRESULT GetClassObject(REFCLSID clsid, REFIID iid, void** object) const;

    /// Both stop at the first failure and throw it.
    virtual void Register() const;
    virtual void Unregister() const;

private:
    std::wstring m_name;
    std::vector<ServedClass> m_classes;
    Scope m_scope;
};

/// Defined by each DLL.
const Server& ThisServer();

} // namespace com
