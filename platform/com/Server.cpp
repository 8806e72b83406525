#include "platform/com/Server.h"

#include "platform/com/Guard.h"

#include <algorithm>

namespace com {
namespace {

/// A frame may keep one without locking it, and a system may keep one for good: the apartment that COM makes for the
/// objects of a frame in the multi-threaded apartment keeps each factory that it has handed on.
class ClassFactory : public Object<IClassFactory> {
public:
    explicit ClassFactory(const ServedClass& served) : Extend(WithoutModuleLock{}), m_construct(served.construct) {}

    STDMETHODIMP CreateInstance(IUnknown* outer, REFIID iid, void** object) override
    {
        return Guard([&] {
            Out(object);
            if (outer && iid != IID_IUnknown) {
                return CLASS_E_NOAGGREGATION;
            }
            return Launch(m_construct(), outer)->QueryInterface(iid, object);
        });
    }

    STDMETHODIMP LockServer(BOOL lock) override
    {
        lock ? Module::Lock() : Module::Unlock();
        return S_OK;
    }

private:
    decltype(ServedClass::construct) m_construct;
};

} // namespace

Server::Server(std::wstring name, std::vector<ServedClass> classes, Scope scope)
    : m_name(std::move(name)), m_classes(std::move(classes)), m_scope(scope)
{
}

HRESULT Server::GetClassObject(REFCLSID clsid, REFIID iid, void** object) const
{
    Out(object);
    const auto served = std::ranges::find_if(m_classes, [&](const ServedClass& each) { return each.info.id == clsid; });
    if (served == m_classes.end()) {
        return CLASS_E_CLASSNOTAVAILABLE;
    }
    return Make<ClassFactory>(*served)->QueryInterface(iid, object);
}

void Server::Register() const
{
    for (const ServedClass& served : m_classes) {
        if (served.info.appId) {
            RegisterAppId(*served.info.appId, m_name, m_scope);
        }
        RegisterCoclass(served.info, m_scope);
    }
    RegisterTypeLibrary(1, m_scope);
}

void Server::Unregister() const
{
    for (const ServedClass& served : m_classes) {
        UnregisterCoclass(served.info, m_scope);
        if (served.info.appId) {
            UnregisterAppId(*served.info.appId, m_name, served.info.id, m_scope);
        }
    }
    UnregisterTypeLibrary(1, m_scope);
}

} // namespace com
