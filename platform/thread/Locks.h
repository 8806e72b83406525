#pragma once

#include <windows.h>

namespace Threading {

/// A lock that one thread may take several times. Take it with CAutoLock.
class CCriticalSection {
public:
    CCriticalSection() noexcept { InitializeCriticalSection(&m_section); }
    CCriticalSection(const CCriticalSection&) = delete;
    CCriticalSection& operator=(const CCriticalSection&) = delete;
    ~CCriticalSection() { DeleteCriticalSection(&m_section); }

    void Enter() const noexcept { EnterCriticalSection(&m_section); }
    void Leave() const noexcept { LeaveCriticalSection(&m_section); }
    /// For std::unique_lock, where a scope lets go of the lock for a while.
    void lock() const noexcept { Enter(); }
    void unlock() const noexcept { Leave(); }

private:
    mutable CRITICAL_SECTION m_section;
};

/// A lock that CScopedLock can take.
class ILockable {
public:
    virtual ~ILockable() = default;
    virtual void Lock() {}
    virtual void Unlock() {}
};

/// Holds an ILockable, if it is given one, until Release or the end of the scope.
class [[nodiscard]] CScopedLock {
public:
    explicit CScopedLock(ILockable* lock);
    CScopedLock(const CScopedLock&) = delete;
    CScopedLock& operator=(const CScopedLock&) = delete;
    ~CScopedLock() { Release(); }

    void Release();

private:
    ILockable* m_lock;
};

} // namespace Threading

/// Holds a critical section until Unlock or the end of the scope.
class [[nodiscard]] CAutoLock {
public:
    explicit CAutoLock(const Threading::CCriticalSection& section) noexcept : m_section(&section) { section.Enter(); }
    CAutoLock(const CAutoLock&) = delete;
    CAutoLock& operator=(const CAutoLock&) = delete;
    ~CAutoLock() { Unlock(); }

    void Unlock() noexcept;

private:
    const Threading::CCriticalSection* m_section;
};
