#include "platform/com/Registration.h"

#include "platform/com/FileIdentity.h"
#include "platform/com/Guid.h"
#include "platform/com/Handles.h"
#include "platform/com/Module.h"
#include "platform/com/TypeLibraryKeys.h"

#include <algorithm>
#include <cwctype>

namespace com {
namespace {

std::wstring VersionedProgId(const ClassInfo& info)
{
    return std::wstring(info.progId) + L".1";
}

void RegisterProgIds(const ClassInfo& info, Scope scope)
{
    for (const std::wstring& progId : {VersionedProgId(info), std::wstring(info.progId)}) {
        const ClassesKey key(scope, progId);
        key.Set(info.description);
        (key / L"CLSID").Set(GuidText(info.id));
    }
    (ClassesKey(scope, info.progId) / L"CurVer").Set(VersionedProgId(info));
}

void RegisterControl(const ClassesKey& key, const ControlInfo& control)
{
    (key / L"Control").Create();
    (key / L"ToolboxBitmap32").Set(Module::Path().wstring() + L", " + std::to_wstring(control.toolboxBitmap));
    (key / L"MiscStatus").Set(L"0");
    (key / L"MiscStatus" / std::to_wstring(DVASPECT_CONTENT)).Set(std::to_wstring(control.miscStatus));
    (key / L"Version").Set(L"1.0");
}

/// The per-user twin of an Automation function, which older systems lack.
template <class Function>
Function* ForScope(Scope scope, Function* forMachine, const char* forUser)
{
    const FARPROC found = scope == Scope::User ? GetProcAddress(GetModuleHandleW(L"OLEAUT32.DLL"), forUser) : nullptr;
    return found ? reinterpret_cast<Function*>(reinterpret_cast<void*>(found)) : forMachine;
}

ClassesKey ClassKey(REFCLSID id, Scope scope)
{
    return ClassesKey(scope, L"CLSID") / GuidText(id);
}

/// By this copy or another, of either bitness. A system with only one view has it in one place.
bool IsRegistered(REFCLSID id, Scope scope)
{
    const ClassesKey key = ClassKey(id, scope);
    return key.Exists() || key.Exists(win::RegistryView::Other);
}

/// A line on the process's standard error, if it has one: in the console's own characters, or else in its code page.
void Say(const std::wstring& line)
{
    const HANDLE error = GetStdHandle(STD_ERROR_HANDLE);
    if (error == nullptr || error == INVALID_HANDLE_VALUE) {
        return;
    }
    const std::wstring text = line + L"\r\n";
    DWORD written = 0;
    if (DWORD mode = 0; GetConsoleMode(error, &mode)) {
        WriteConsoleW(error, text.c_str(), static_cast<DWORD>(text.size()), &written, nullptr);
        return;
    }
    const UINT codePage = GetConsoleOutputCP() != 0 ? GetConsoleOutputCP() : CP_OEMCP;
    const auto length = static_cast<int>(text.size());
    std::string bytes(WideCharToMultiByte(codePage, 0, text.c_str(), length, nullptr, 0, nullptr, nullptr), '\0');
    WideCharToMultiByte(codePage, 0, text.c_str(), length, bytes.data(), static_cast<int>(bytes.size()), nullptr,
                        nullptr);
    WriteFile(error, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
}

/// A file, and the number of a type library in it after the first: LoadTypeLib reads a path whose last part is a
/// number, and which names no file as a whole, as the file before it and the number of its TYPELIB resource.
struct TypeLibraryPlace {
    std::wstring file;
    std::wstring resource;
};

TypeLibraryPlace PlaceOf(const std::wstring& path)
{
    const size_t slash = path.find_last_of(L'\\');
    const std::wstring_view last =
        slash == std::wstring::npos ? std::wstring_view() : std::wstring_view(path).substr(slash + 1);
    if (last.empty() || !std::ranges::all_of(last, [](wchar_t letter) { return std::iswdigit(letter) != 0; }) ||
        GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES) {
        return {path, {}};
    }
    return {path.substr(0, slash), std::wstring(last)};
}

/// Where a registration's path leads, compared with `own`, the path of a file of this module.
win::Trace Follow(const std::wstring& registered, const std::wstring& own)
{
    const TypeLibraryPlace theirs = PlaceOf(registered);
    const TypeLibraryPlace ours = PlaceOf(own);
    const win::Trace trace = win::Follow(theirs.file, ours.file);
    if (trace.lead == win::Lead::ToTheFile && theirs.resource != ours.resource) {
        return {win::Lead::ToAnotherFile};
    }
    return trace;
}

/// Whether a registration is taken away, and what the administrator is told of it.
struct Verdict {
    bool takeAway;
    /// Empty for a registration of this very file.
    std::wstring reason;
};

Verdict Judge(const std::optional<std::wstring>& registered, const std::wstring& own, Orphan orphan)
{
    if (!registered) {
        return {false, L"stays as it is, for it leads to no file, not to this one."};
    }
    const win::Trace trace = Follow(*registered, own);
    const std::wstring leads = L"for it leads to \"" + *registered + L"\", ";
    switch (trace.lead) {
    case win::Lead::ToTheFile:
        return {true, {}};
    case win::Lead::ToAnotherFile:
        return {false, L"stays as it is, " + leads + L"not to this one."};
    case win::Lead::ToNoFile:
        if (orphan == Orphan::TakeAway) {
            return {true, L"is taken away, " + leads + L"which is gone."};
        }
        return {false, L"stays as it is, " + leads + L"which is gone, and someone else made it."};
    case win::Lead::Nowhere:
        break;
    }
    return {false, L"stays as it is, " + leads + L"which cannot be told from this one: " +
                       Error(HRESULT_FROM_WIN32(trace.error)).Message()};
}

/// While it lives, a machine-wide registration finds only the machine's classes under HKEY_CLASSES_ROOT of this
/// process, where RegisterTypeLib and its kin write and read. Per user, they have functions of their own.
class ClassesRootScope {
public:
    explicit ClassesRootScope(Scope scope)
    {
        if (scope != Scope::Machine) {
            return;
        }
        HKEY classes = nullptr;
        Check(HRESULT_FROM_WIN32(RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"Software\\Classes", 0, KEY_ALL_ACCESS, &classes)));
        m_classes.reset(classes);
        Check(HRESULT_FROM_WIN32(RegOverridePredefKey(HKEY_CLASSES_ROOT, classes)));
    }
    ClassesRootScope(const ClassesRootScope&) = delete;
    ClassesRootScope& operator=(const ClassesRootScope&) = delete;
    ~ClassesRootScope()
    {
        if (m_classes) {
            RegOverridePredefKey(HKEY_CLASSES_ROOT, nullptr);
        }
    }

private:
    win::UniqueKey m_classes;
};

} // namespace

void RegisterCoclass(const ClassInfo& info, Scope scope)
{
    RegisterProgIds(info, scope);

    const ClassesKey key = ClassKey(info.id, scope);
    key.Delete();
    key.Set(info.description);
    (key / L"ProgID").Set(VersionedProgId(info));
    (key / L"VersionIndependentProgID").Set(info.progId);
    (key / L"Programmable").Create();
    (key / L"InprocServer32").Set(Module::Path());
    (key / L"InprocServer32").Set(L"ThreadingModel", L"Apartment");
    if (info.appId) {
        key.Set(L"AppID", GuidText(*info.appId));
    }
    if (info.typeLibrary) {
        (key / L"TypeLib").Set(GuidText(*info.typeLibrary));
    }
    if (info.control) {
        RegisterControl(key, *info.control);
    }
    for (const GUID& category : info.categories) {
        (key / L"Implemented Categories" / GuidText(category)).Create();
    }
}

void UnregisterCoclass(const ClassInfo& info, Scope scope)
{
    const ClassesKey key = ClassKey(info.id, scope);
    // Nobody else registers this class.
    TakeAwayIfOurs(key, key / L"InprocServer32", Module::Path(), Orphan::TakeAway);
    if (!IsRegistered(info.id, scope)) {
        ClassesKey(scope, VersionedProgId(info)).Delete();
        ClassesKey(scope, info.progId).Delete();
    }
}

void RegisterAppId(REFGUID appId, const std::wstring& name, Scope scope)
{
    const ClassesKey appIds(scope, L"AppID");
    (appIds / GuidText(appId)).Set(name);
    (appIds / (name + L".DLL")).Set(L"AppID", GuidText(appId));
}

void UnregisterAppId(REFGUID appId, const std::wstring& name, REFCLSID server, Scope scope)
{
    if (IsRegistered(server, scope)) {
        return;
    }
    const ClassesKey appIds(scope, L"AppID");
    (appIds / GuidText(appId)).Delete();
    (appIds / (name + L".DLL")).Delete();
}

bool TakeAwayIfOurs(const ClassesKey& key, const ClassesKey& pathKey, const std::wstring& path, Orphan orphan)
{
    if (!key.Exists()) {
        return false;
    }
    const Verdict verdict = Judge(pathKey.Read(), path, orphan);
    if (!verdict.reason.empty()) {
        Say(Module::Path().filename().wstring() + L": " + key.Name() + L' ' + verdict.reason);
    }
    if (verdict.takeAway) {
        key.Delete();
    }
    return verdict.takeAway;
}

std::wstring TypeLibraryPath(int resource)
{
    const std::wstring module = Module::Path();
    return resource == 1 ? module : module + L'\\' + std::to_wstring(resource);
}

Ptr<ITypeLib> LoadOwnTypeLibrary(int resource)
{
    Ptr<ITypeLib> library;
    Check(LoadTypeLibEx(TypeLibraryPath(resource).c_str(), REGKIND_NONE, library.Put()));
    return library;
}

TLIBATTR AttributesOf(ITypeLib& library)
{
    TLIBATTR* attributes = nullptr;
    Check(library.GetLibAttr(&attributes));
    const TLIBATTR copy = *attributes;
    library.ReleaseTLibAttr(attributes);
    return copy;
}

TYPEATTR AttributesOf(ITypeInfo& type)
{
    TYPEATTR* attributes = nullptr;
    Check(type.GetTypeAttr(&attributes));
    const TYPEATTR copy = *attributes;
    type.ReleaseTypeAttr(attributes);
    return copy;
}

void RegisterTypeLibrary(int resource, Scope scope)
{
    std::wstring path = TypeLibraryPath(resource);
    std::wstring helpFolder = Module::Folder();
    const auto add = ForScope(scope, RegisterTypeLib, "RegisterTypeLibForUser");
    TypeLibraryKeys(resource, scope).Keep();
    const ClassesRootScope root(scope);
    Check(add(LoadOwnTypeLibrary(resource).Get(), path.data(), helpFolder.data()));
}

void UnregisterTypeLibrary(int resource, Scope scope)
{
    // Not UnRegisterTypeLib, which takes the interfaces' entries that the registration of the other platform uses too.
    TypeLibraryKeys(resource, scope).Unregister();
}

} // namespace com
