#pragma once

#include "platform/com/Module.h"
#include "platform/com/Ptr.h"

#include <atomic>
#include <memory>
#include <optional>

namespace com {

/// For an object that leaves the module free to be unloaded, as a class factory does: only its LockServer counts.
struct WithoutModuleLock {};

/// Identity, reference count and aggregation of a COM object. Classes derive from it through Object<>.
class ObjectRoot {
public:
    ObjectRoot(const ObjectRoot&) = delete;
    ObjectRoot& operator=(const ObjectRoot&) = delete;
    virtual ~ObjectRoot() = default;

    /// The object's identity, which is the outer object's when it is aggregated.
    IUnknown* Unknown() noexcept { return m_controlling; }

    /// Finishes the construction of `object` and returns its own, non-delegating IUnknown.
    static Ptr<IUnknown> Launch(std::unique_ptr<ObjectRoot> object, IUnknown* outer = nullptr);

protected:
    ObjectRoot() = default;
    explicit ObjectRoot(WithoutModuleLock) noexcept : m_moduleLock(std::nullopt) {}

    /// Runs once the object is whole and can hand out references to itself. Throwing makes the creation fail.
    virtual void FinalConstruct() {}
    /// Runs before the destructor, also after a failed FinalConstruct. References taken here do no harm.
    virtual void FinalRelease() {}
    /// The interface map: the uncounted pointer for `iid`, or null. Override it to answer differently.
    virtual IUnknown* FindInterface(REFIID) noexcept { return nullptr; }

private:
    class Inner final : public IUnknown {
    public:
        explicit Inner(ObjectRoot& object) noexcept : m_object(object) {}

        STDMETHODIMP QueryInterface(REFIID iid, void** result) override;
        STDMETHODIMP_(ULONG) AddRef() override;
        STDMETHODIMP_(ULONG) Release() override;

    private:
        ObjectRoot& m_object;
        std::atomic<LONG> m_references = 0;
    };

    std::optional<ModuleLock> m_moduleLock{std::in_place};
    Inner m_inner{*this};
    IUnknown* m_controlling = &m_inner;
};

/// The interface that a base of Extend<> stands for: itself, or the one it names as `Interface`, as Dual<> does.
template <class Base>
struct InterfaceOf {
    using Type = Base;
};

template <class Base>
requires requires
{
    typename Base::Interface;
}
struct InterfaceOf<Base> {
    using Type = typename Base::Interface;
};

/// The COM class `Base` with further interfaces. The first one that derives from IDispatch also answers for that.
template <std::derived_from<ObjectRoot> Base, class... Interfaces>
class Extend : public Base, public Interfaces... {
public:
    using Base::Base;

    STDMETHODIMP QueryInterface(REFIID iid, void** result) override
    {
        return ObjectRoot::Unknown()->QueryInterface(iid, result);
    }
    STDMETHODIMP_(ULONG) AddRef() override { return ObjectRoot::Unknown()->AddRef(); }
    STDMETHODIMP_(ULONG) Release() override { return ObjectRoot::Unknown()->Release(); }

protected:
    IUnknown* FindInterface(REFIID iid) noexcept override
    {
        IUnknown* found = nullptr;
        return ((found = Match<Interfaces>(iid)) || ...) ? found : Base::FindInterface(iid);
    }

private:
    template <class Entry>
    IUnknown* Match(REFIID iid) noexcept
    {
        using Interface = typename InterfaceOf<Entry>::Type;
        const bool matches =
            iid == __uuidof(Interface) || (std::derived_from<Entry, IDispatch> && iid == IID_IDispatch);
        return matches ? static_cast<Entry*>(this) : nullptr;
    }
};

/// A COM class with the given interfaces. Each living object keeps the module locked.
///
///     class Sink : public com::Object<com::Dual<IEvents, kEventsLibrary>, IPersist> { ... };
///     com::Ptr<Sink> sink = com::Make<Sink>(arguments);
template <class... Interfaces>
using Object = Extend<ObjectRoot, Interfaces...>;

template <std::derived_from<ObjectRoot> T, class... Arguments>
Ptr<T> Make(Arguments&&... arguments)
{
    auto owner = std::make_unique<T>(std::forward<Arguments>(arguments)...);
    T* object = owner.get();
    std::ignore = ObjectRoot::Launch(std::move(owner)).Detach();
    return Ptr<T>::Adopt(object);
}

} // namespace com
