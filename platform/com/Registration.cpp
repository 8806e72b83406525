#include "platform/com/Registration.h"

#include "platform/com/Bstr.h"
#include "platform/com/Guid.h"
#include "platform/com/Module.h"
#include "platform/com/Handles.h"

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

/// Asked after the class is gone from this view, so that on a system with only one view the answer is no.
bool IsInOtherView(REFCLSID id, Scope scope)
{
    return ClassKey(id, scope).Exists(win::RegistryView::Other);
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
    ClassKey(info.id, scope).Delete();
    if (!IsInOtherView(info.id, scope)) {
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
    if (IsInOtherView(server, scope)) {
        return;
    }
    const ClassesKey appIds(scope, L"AppID");
    (appIds / GuidText(appId)).Delete();
    (appIds / (name + L".DLL")).Delete();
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
    const ClassesRootScope root(scope);
    Check(add(LoadOwnTypeLibrary(resource).Get(), path.data(), helpFolder.data()));
}

void UnregisterTypeLibrary(int resource, Scope scope)
{
    const TLIBATTR library = AttributesOf(*LoadOwnTypeLibrary(resource));
    const ClassesRootScope root(scope);
    Bstr registeredPath;
    if (scope == Scope::Machine &&
        FAILED(QueryPathOfRegTypeLib(library.guid, library.wMajorVerNum, library.wMinorVerNum, library.lcid,
                                     registeredPath.Put()))) {
        return;
    }
    const auto remove = ForScope(scope, UnRegisterTypeLib, "UnRegisterTypeLibForUser");
    Check(remove(library.guid, library.wMajorVerNum, library.wMinorVerNum, library.lcid, library.syskind));
}

} // namespace com
