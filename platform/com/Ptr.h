#pragma once

#include "platform/com/Error.h"

#include <concepts>
#include <cstddef>
#include <utility>

namespace com {

/// Owns one reference to a COM object.
template <class T>
class Ptr {
public:
    Ptr() noexcept = default;
    Ptr(std::nullptr_t) noexcept {}
    /// Takes a reference of its own; see Adopt for the opposite.
    Ptr(T* object) noexcept : m_object(object)
    {
        if (m_object) {
            m_object->AddRef();
        }
    }
    template <std::derived_from<T> U>
    Ptr(const Ptr<U>& other) noexcept : Ptr(other.Get())
    {
    }
    Ptr(const Ptr& other) noexcept : Ptr(other.m_object) {}
    Ptr(Ptr&& other) noexcept : m_object(other.Detach()) {}
    ~Ptr() { Reset(); }

    Ptr& operator=(Ptr other) noexcept
    {
        std::swap(m_object, other.m_object);
        return *this;
    }

    /// Takes over a reference that the caller holds.
    static Ptr Adopt(T* object) noexcept
    {
        Ptr owner;
        owner.m_object = object;
        return owner;
    }

    T* Get() const noexcept { return m_object; }
    explicit operator bool() const noexcept { return m_object != nullptr; }
    friend bool operator==(const Ptr&, const Ptr&) = default;

    /// A call through an empty pointer throws E_POINTER instead of crashing the host.
    T* operator->() const { return m_object ? m_object : throw Error(E_POINTER); }
    T& operator*() const { return *operator->(); }

    void Reset() noexcept
    {
        // Emptied first, because the release may re-enter the owner of this pointer.
        if (T* object = Detach()) {
            object->Release();
        }
    }
    [[nodiscard]] T* Detach() noexcept { return std::exchange(m_object, nullptr); }

    /// The emptied pointer as an out argument.
    T** Put() noexcept
    {
        Reset();
        return &m_object;
    }
    void** PutVoid() noexcept { return reinterpret_cast<void**>(Put()); }

    /// Another interface of the object; empty when it has none or this pointer is empty.
    template <class U>
    Ptr<U> TryAs() const noexcept
    {
        Ptr<U> other;
        if (m_object) {
            m_object->QueryInterface(__uuidof(U), other.PutVoid());
        }
        return other;
    }

    /// Another interface of the object, or an exception.
    template <class U>
    Ptr<U> As() const
    {
        Ptr<U> other;
        if (const HRESULT result = (*this)->QueryInterface(__uuidof(U), other.PutVoid()); FAILED(result)) {
            throw Error(result);
        }
        return other;
    }

private:
    T* m_object = nullptr;
};

template <class T>
Ptr<T> CreateInstance(REFCLSID clsid, DWORD context = CLSCTX_INPROC_SERVER)
{
    Ptr<T> object;
    Check(CoCreateInstance(clsid, nullptr, context, __uuidof(T), object.PutVoid()));
    return object;
}

template <class T>
Ptr<T> CreateInstance(const std::wstring& progId, DWORD context = CLSCTX_INPROC_SERVER)
{
    CLSID clsid{};
    Check(CLSIDFromProgID(progId.c_str(), &clsid));
    return CreateInstance<T>(clsid, context);
}

} // namespace com
