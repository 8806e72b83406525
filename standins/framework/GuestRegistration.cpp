/*
 * Registers classes and a type library in the machine's part of the registry, provided that nobody
 * else holds them. Both registrations first look at the machine's and the user's classes and
 * return without writing if a foreign entry stands in either. Entries are told apart by their
 * description, so a missing one or one of our own lets the writing go on and is filled or
 * overwritten. Taking a class away goes by the path of this module and, for orphans, by the
 * description.
 */
#include "standins/framework/GuestRegistration.h"

#include "platform/com/Guid.h"
#include "platform/com/Module.h"
#include "platform/com/Registration.h"

#include <algorithm>

namespace {

constexpr com::Scope kScopes[] = {com::Scope::Machine, com::Scope::User};

/// What the stand-in writes goes to the machine's classes.
com::ClassesKey Ours(const std::wstring& key)
{
    return com::ClassesKey(com::Scope::Machine, key);
}

// Without a name, the text becomes the key's default value.
void Write(const std::wstring& key, const std::wstring& text, const std::wstring& name = {})
{
    Ours(key).Set(name, text);
}

/// Someone may have registered for the machine or for the user alone; Windows lays the user's classes over the
/// machine's, so either would be found in place of the stand-in's.
bool ExistsAnywhere(const std::wstring& key)
{
    return std::ranges::any_of(kScopes, [&](com::Scope scope) { return com::ClassesKey(scope, key).Exists(); });
}

std::wstring ClassKey(REFCLSID clsid)
{
    return L"CLSID\\" + com::GuidText(clsid);
}

std::wstring ServerKey(REFCLSID clsid)
{
    return ClassKey(clsid) + L"\\InprocServer32";
}

} // namespace

void RegisterGuestClass(REFCLSID clsid, const std::wstring& description)
{
    // A class is foreign if its key exists under another description; a missing key is not.
    const auto theirs = [&](com::Scope scope) {
        const com::ClassesKey key(scope, ClassKey(clsid));
        return key.Exists() && !key.Holds(description);
    };
    if (std::ranges::any_of(kScopes, theirs)) {
        return;
    }
    Write(ClassKey(clsid), description);
    Write(ServerKey(clsid), com::Module::Path());
    // Without a threading model, COM would create the objects in the process's main apartment,
    // whichever thread asked.
    Write(ServerKey(clsid), L"Apartment", L"ThreadingModel");
}

void UnregisterGuestClass(REFCLSID clsid, const std::wstring& description)
{
    const com::ClassesKey key = Ours(ClassKey(clsid));
    // An entry under another description is kept even if its file is gone, because it belongs to
    // someone else.
    const com::Orphan orphan = key.Holds(description) ? com::Orphan::TakeAway : com::Orphan::Keep;
    com::TakeAwayIfOurs(key, Ours(ServerKey(clsid)), com::Module::Path(), orphan);
}

CGuestTypeLibrary::CGuestTypeLibrary(int resource) : m_keys(resource, com::Scope::Machine) {}

void CGuestTypeLibrary::Register() const
{
    const auto ours = [&](com::Scope scope) {
        const com::ClassesKey library(scope, m_keys.LibraryKey());
        // all_of is true for a library without any version, so an unregistered one counts as free.
        // A single version with another description, in either scope, makes Register return.
        return std::ranges::all_of(
            library.Children(), [&](const auto& version) { return (library / version).Holds(m_keys.Description()); });
    };
    if (!std::ranges::all_of(kScopes, ours)) {
        return;
    }
    Write(m_keys.VersionKey(), m_keys.Description());
    Write(m_keys.VersionKey() + L"\\FLAGS", L"0");
    Write(m_keys.VersionKey() + L"\\HELPDIR", com::Module::Folder());
    Write(m_keys.PlatformKey(), m_keys.Path());
    for (const auto& entry : m_keys.Interfaces()) {
        // Decided for each interface by itself, as another library may have registered some of
        // them. An existing entry of our own needs no renewal after a move, since
        // RegisterInterface writes no path.
        if (!ExistsAnywhere(entry.key)) {
            RegisterInterface(entry);
        }
    }
}

void CGuestTypeLibrary::Unregister() const
{
    m_keys.Unregister();
}

void CGuestTypeLibrary::RegisterInterface(const com::TypeLibraryKeys::InterfaceEntry& entry) const
{
    Write(entry.key, entry.name);
    // The automation marshaller builds its proxies from the type library, which it finds through
    // the id and version written below.
    Write(entry.key + L"\\ProxyStubClsid32", com::kAutomationMarshaller);
    Write(entry.key + L"\\TypeLib", m_keys.Id());
    Write(entry.key + L"\\TypeLib", m_keys.Version(), L"Version");
}
