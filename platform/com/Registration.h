#pragma once

#include "platform/com/Ptr.h"

#include <filesystem>
#include <optional>
#include <span>
#include <string>

namespace com {

/// Whose registry a registration goes to.
enum class Scope { Machine, User };

/// What an ActiveX control registers beyond an ordinary class.
struct ControlInfo {
    DWORD miscStatus;
    int toolboxBitmap;
};

/// The registry entries of one apartment-threaded class of this module.
struct ClassInfo {
    CLSID id;
    const wchar_t* description;
    /// Without a version; ".1" is registered as its current one.
    const wchar_t* progId;
    std::optional<GUID> typeLibrary = {};
    std::optional<GUID> appId = {};
    std::span<const GUID> categories = {};
    std::optional<ControlInfo> control = {};
};

// All of these throw com::Error. Registering twice leaves the same keys, and so does unregistering twice.

void RegisterCoclass(const ClassInfo& info, Scope scope = Scope::Machine);
void UnregisterCoclass(const ClassInfo& info, Scope scope = Scope::Machine);

void RegisterAppId(REFGUID appId, const std::wstring& name, Scope scope = Scope::Machine);
void UnregisterAppId(REFGUID appId, const std::wstring& name, Scope scope = Scope::Machine);

/// The path by which COM finds a TYPELIB resource of this module.
std::wstring TypeLibraryPath(int resource = 1);
Ptr<ITypeLib> LoadOwnTypeLibrary(int resource = 1);
TLIBATTR AttributesOf(ITypeLib& library);
/// Only the numbers of the copy are of use; what it points to is gone.
TYPEATTR AttributesOf(ITypeInfo& type);

void RegisterTypeLibrary(int resource = 1, Scope scope = Scope::Machine);
void UnregisterTypeLibrary(int resource = 1, Scope scope = Scope::Machine);

/// Registration runs in the system's locale, whatever the installing user's is.
class SystemLocaleScope {
public:
    SystemLocaleScope() noexcept { SetThreadLocale(LOCALE_SYSTEM_DEFAULT); }
    SystemLocaleScope(const SystemLocaleScope&) = delete;
    SystemLocaleScope& operator=(const SystemLocaleScope&) = delete;
    ~SystemLocaleScope() { SetThreadLocale(m_previous); }

private:
    LCID m_previous = GetThreadLocale();
};

} // namespace com
