#include "standins/framework/GuestRegistration.h"

#include "platform/com/Bstr.h"
#include "platform/com/ClassesKey.h"
#include "platform/com/Guid.h"
#include "platform/com/Module.h"
#include "platform/com/Registration.h"

#include <algorithm>
#include <sstream>

namespace {

constexpr wchar_t kAutomationMarshaller[] = L"{00020424-0000-0000-C000-000000000046}";
constexpr wchar_t kNeutralLocale[] = L"0";
constexpr const wchar_t* kPlatform = sizeof(void*) == sizeof(DWORD) ? L"win32" : L"win64";

constexpr com::Scope kScopes[] = {com::Scope::Machine, com::Scope::User};

/// What the stand-in writes goes to the machine's classes.
com::ClassesKey Ours(const std::wstring& key)
{
    return com::ClassesKey(com::Scope::Machine, key);
}

/// The registry ignores case, and so do the file names and identifiers in it.
bool Holds(const com::ClassesKey& key, const std::wstring& text, const std::wstring& name = {})
{
    const std::optional<std::wstring> stored = key.Read(name);
    return stored && CompareStringOrdinal(stored->c_str(), -1, text.c_str(), -1, TRUE) == CSTR_EQUAL;
}

bool Holds(const std::wstring& key, const std::wstring& text, const std::wstring& name = {})
{
    return Holds(Ours(key), text, name);
}

void Write(const std::wstring& key, const std::wstring& text, const std::wstring& name = {})
{
    Ours(key).Set(name, text);
}

bool Exists(const std::wstring& key)
{
    return Ours(key).Exists();
}

/// Someone may have registered for the machine or for the user alone; Windows lays the user's classes over the
/// machine's, so either would be found in place of the stand-in's.
bool ExistsAnywhere(const std::wstring& key)
{
    return std::ranges::any_of(kScopes, [&](com::Scope scope) { return com::ClassesKey(scope, key).Exists(); });
}

void Delete(const std::wstring& key)
{
    Ours(key).Delete();
}

void DeleteIfChildless(const std::wstring& key)
{
    if (Ours(key).Children().empty()) {
        Delete(key);
    }
}

std::wstring ClassKey(REFCLSID clsid)
{
    return L"CLSID\\" + com::GuidText(clsid);
}

std::wstring ServerKey(REFCLSID clsid)
{
    return ClassKey(clsid) + L"\\InprocServer32";
}

std::wstring VersionText(const TLIBATTR& library)
{
    std::wostringstream text;
    text << std::hex << library.wMajorVerNum << L'.' << library.wMinorVerNum;
    return text.str();
}

} // namespace

void RegisterGuestClass(REFCLSID clsid, const std::wstring& description)
{
    const auto theirs = [&](com::Scope scope) {
        const com::ClassesKey key(scope, ClassKey(clsid));
        return key.Exists() && !Holds(key, description);
    };
    if (std::ranges::any_of(kScopes, theirs)) {
        return;
    }
    Write(ClassKey(clsid), description);
    Write(ServerKey(clsid), com::Module::Path());
    Write(ServerKey(clsid), L"Apartment", L"ThreadingModel");
}

void UnregisterGuestClass(REFCLSID clsid)
{
    if (Holds(ServerKey(clsid), com::Module::Path())) {
        Delete(ClassKey(clsid));
    }
}

CGuestTypeLibrary::CGuestTypeLibrary(int resource) : m_path(com::TypeLibraryPath(resource))
{
    const com::Ptr<ITypeLib> library = com::LoadOwnTypeLibrary(resource);
    const TLIBATTR attributes = com::AttributesOf(*library);
    m_id = com::GuidText(attributes.guid);
    m_version = VersionText(attributes);

    com::Bstr description;
    com::Check(library->GetDocumentation(MEMBERID_NIL, nullptr, description.Put(), nullptr, nullptr));
    m_description = description.Text();

    for (UINT index = 0; index < library->GetTypeInfoCount(); ++index) {
        com::Ptr<ITypeInfo> type;
        com::Check(library->GetTypeInfo(index, type.Put()));
        if (const TYPEATTR facts = com::AttributesOf(*type); (facts.wTypeFlags & TYPEFLAG_FDUAL) != 0) {
            com::Bstr name;
            com::Check(type->GetDocumentation(MEMBERID_NIL, name.Put(), nullptr, nullptr, nullptr));
            m_interfaces.push_back({L"Interface\\" + com::GuidText(facts.guid), name.Text()});
        }
    }
}

void CGuestTypeLibrary::Register() const
{
    const auto ours = [&](com::Scope scope) {
        const com::ClassesKey library(scope, LibraryKey());
        return std::ranges::all_of(library.Children(),
                                   [&](const auto& version) { return Holds(library / version, m_description); });
    };
    if (!std::ranges::all_of(kScopes, ours)) {
        return;
    }
    Write(VersionKey(), m_description);
    Write(VersionKey() + L"\\FLAGS", L"0");
    Write(VersionKey() + L"\\HELPDIR", com::Module::Folder());
    Write(PlatformKey(), m_path);
    for (const InterfaceEntry& entry : m_interfaces) {
        if (!ExistsAnywhere(entry.key)) {
            RegisterInterface(entry);
        }
    }
}

void CGuestTypeLibrary::Unregister() const
{
    if (!Holds(PlatformKey(), m_path)) {
        return;
    }
    Delete(PlatformKey());
    DeleteIfChildless(LocaleKey());

    // Whoever registered the same version for another locale or platform has taken the shared entries over.
    if (!IsOurVersion(m_version)) {
        return;
    }
    for (const InterfaceEntry& entry : m_interfaces) {
        if (IsOurInterface(entry)) {
            Delete(entry.key);
        }
    }
    if (!Exists(LocaleKey())) {
        Delete(VersionKey());
        DeleteIfChildless(LibraryKey());
    }
}

bool CGuestTypeLibrary::IsOurVersion(const std::wstring& version) const
{
    return Holds(LibraryKey() + L'\\' + version, m_description);
}

bool CGuestTypeLibrary::IsOurInterface(const InterfaceEntry& entry) const
{
    const std::wstring library = entry.key + L"\\TypeLib";
    return Holds(library, m_id) && Holds(library, m_version, L"Version") &&
           Holds(entry.key + L"\\ProxyStubClsid32", kAutomationMarshaller);
}

void CGuestTypeLibrary::RegisterInterface(const InterfaceEntry& entry) const
{
    Write(entry.key, entry.name);
    Write(entry.key + L"\\ProxyStubClsid32", kAutomationMarshaller);
    Write(entry.key + L"\\TypeLib", m_id);
    Write(entry.key + L"\\TypeLib", m_version, L"Version");
}

std::wstring CGuestTypeLibrary::LibraryKey() const
{
    return L"TypeLib\\" + m_id;
}

std::wstring CGuestTypeLibrary::VersionKey() const
{
    return LibraryKey() + L'\\' + m_version;
}

std::wstring CGuestTypeLibrary::LocaleKey() const
{
    return VersionKey() + L'\\' + kNeutralLocale;
}

std::wstring CGuestTypeLibrary::PlatformKey() const
{
    return LocaleKey() + L'\\' + kPlatform;
}
