#pragma once

#include <filesystem>

#include <windows.h>

namespace com {

/// The DLL or program that this code is linked into.
class Module {
public:
    static HINSTANCE Instance() noexcept;
    static std::filesystem::path Path(HMODULE module = Instance());
    static std::filesystem::path Folder(HMODULE module = Instance());

    /// While the module is locked, DllCanUnloadNow refuses.
    static void Lock() noexcept;
    static void Unlock() noexcept;
    static bool IsLocked() noexcept;
};

/// Keeps the module locked for its lifetime.
class ModuleLock {
public:
    ModuleLock() noexcept { Module::Lock(); }
    ModuleLock(const ModuleLock&) noexcept : ModuleLock() {}
    ModuleLock& operator=(const ModuleLock&) = default;
    ~ModuleLock() { Module::Unlock(); }
};

} // namespace com
