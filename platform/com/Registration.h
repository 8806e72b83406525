#pragma once

#include "platform/com/ClassesKey.h"
#include "platform/com/Ptr.h"

#include <filesystem>
#include <optional>
#include <span>
#include <string>

namespace com {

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
//
// Unregistering takes away only what leads to this very file, and what a copy whose file is gone has left: a copy
// elsewhere may have been registered since, as by an upgrade into a new folder. ProgIDs, AppIDs and type libraries are
// shared by the 64-bit and the 32-bit view of the registry, classes are not. So unregistering keeps what another copy,
// of either bitness, still hands out while it has the class registered.

void RegisterCoclass(const ClassInfo& info, Scope scope = Scope::Machine);
void UnregisterCoclass(const ClassInfo& info, Scope scope = Scope::Machine);

void RegisterAppId(REFGUID appId, const std::wstring& name, Scope scope = Scope::Machine);
/// `server` is the class that runs under the AppID. Called after UnregisterCoclass of that class.
void UnregisterAppId(REFGUID appId, const std::wstring& name, REFCLSID server, Scope scope = Scope::Machine);

/// What becomes of a registration that leads to a file that is gone.
enum class Orphan {
    /// It is what this module writes, so a copy of this module made it, and it belongs to nobody now.
    TakeAway,
    /// Someone else may have made it.
    Keep,
};

/// Deletes `key` where `pathKey` leads to `path`, a file of this module, by whatever path: "this very file" is known by
/// what the file is, not by how its path is spelt. It also deletes the key where that leads to a file that is gone and
/// `orphan` says so. A registration that leads to another file, or to none, belongs to someone else and stays. The
/// process's standard error, where regsvr32 shows what it does, names each one that stays, and each orphan that goes.
/// Answers whether the key was taken away.
bool TakeAwayIfOurs(const ClassesKey& key, const ClassesKey& pathKey, const std::wstring& path, Orphan orphan);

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
