/*
 * Reads from a type library resource of this module what names its registry entries, then journals
 * or removes those entries. The constructor asks the library once for its id, version, locale,
 * description and dual interfaces; the key methods join these into nested paths of library,
 * version, locale and platform. Unregister works upwards from the platform key and gives up a
 * shared level only when nothing else beneath it needs it.
 */
#include "platform/com/TypeLibraryKeys.h"

#include "platform/com/Bstr.h"
#include "platform/com/Guid.h"
#include "platform/com/Registration.h"

#include <algorithm>
#include <sstream>

namespace com {
namespace {

constexpr const wchar_t* kPlatform = sizeof(void*) == sizeof(DWORD) ? L"win32" : L"win64";
constexpr win::RegistryView kViews[] = {win::RegistryView::Own, win::RegistryView::Other};
/// What a version key holds besides the registrations of its locales.
constexpr const wchar_t* kVersionEntries[] = {L"FLAGS", L"HELPDIR"};

// Lower case, without prefix or padding: locale 1033 becomes 409, and version 1.10 becomes 1.a.
std::wstring Hex(auto number)
{
    std::wostringstream text;
    text << std::hex << number;
    return text.str();
}

} // namespace

TypeLibraryKeys::TypeLibraryKeys(int resource, Scope scope) : m_scope(scope), m_path(TypeLibraryPath(resource))
{
    const Ptr<ITypeLib> library = LoadOwnTypeLibrary(resource);
    const TLIBATTR attributes = AttributesOf(*library);
    m_id = GuidText(attributes.guid);
    m_version = Hex(attributes.wMajorVerNum) + L'.' + Hex(attributes.wMinorVerNum);
    m_locale = Hex(attributes.lcid);

    // MEMBERID_NIL asks for the library's own texts. Unregister compares this one with the version
    // key to tell whose version it is.
    Bstr description;
    Check(library->GetDocumentation(MEMBERID_NIL, nullptr, description.Put(), nullptr, nullptr));
    m_description = description.Text();

    for (UINT index = 0; index < library->GetTypeInfoCount(); ++index) {
        Ptr<ITypeInfo> type;
        Check(library->GetTypeInfo(index, type.Put()));
        if (const TYPEATTR facts = AttributesOf(*type); (facts.wTypeFlags & TYPEFLAG_FDUAL) != 0) {
            Bstr name;
            Check(type->GetDocumentation(MEMBERID_NIL, name.Put(), nullptr, nullptr, nullptr));
            m_interfaces.push_back({L"Interface\\" + GuidText(facts.guid), name.Text()});
        }
    }
}

std::wstring TypeLibraryKeys::LibraryKey() const
{
    return L"TypeLib\\" + m_id;
}

std::wstring TypeLibraryKeys::VersionKey() const
{
    return LibraryKey() + L'\\' + m_version;
}

std::wstring TypeLibraryKeys::LocaleKey() const
{
    return VersionKey() + L'\\' + m_locale;
}

std::wstring TypeLibraryKeys::PlatformKey() const
{
    return LocaleKey() + L'\\' + kPlatform;
}

void TypeLibraryKeys::Keep() const
{
    Key(LibraryKey()).Keep();
    // The system registers the interfaces in both views.
    for (const InterfaceEntry& entry : m_interfaces) {
        for (const win::RegistryView view : kViews) {
            Key(entry.key).Keep(view);
        }
    }
}

void TypeLibraryKeys::Unregister() const
{
    // A library's version is described by the library that registered it: only this library's copies write that.
    const Orphan orphan = Key(VersionKey()).Holds(m_description) ? Orphan::TakeAway : Orphan::Keep;
    // On false the shared entries stay untouched.
    if (!TakeAwayIfOurs(Key(PlatformKey()), Key(PlatformKey()), m_path, orphan)) {
        return;
    }
    // With win64 still registered, removing win32 leaves this key, and the search below then finds
    // the locale and stops.
    if (Key(LocaleKey()).Children().empty()) {
        Key(LocaleKey()).Delete();
    }
    // Another platform's or locale's registration of the version uses the shared entries still.
    const auto isRegistration = [](const std::wstring& child) {
        // Registry names ignore case, so "flags" is FLAGS; a child such as "409" matches neither
        // entry and counts as a registration.
        return std::ranges::none_of(kVersionEntries, [&](const wchar_t* entry) {
            return CompareStringOrdinal(child.c_str(), -1, entry, -1, TRUE) == CSTR_EQUAL;
        });
    };
    if (std::ranges::any_of(Key(VersionKey()).Children(), isRegistration) || !Key(VersionKey()).Holds(m_description)) {
        return;
    }
    // Each view is judged by itself, as its entry may have been replaced separately.
    for (const InterfaceEntry& entry : m_interfaces) {
        for (const win::RegistryView view : kViews) {
            if (IsOurInterface(entry, view)) {
                Key(entry.key).Delete(view);
            }
        }
    }
    Key(VersionKey()).Delete();
    if (Key(LibraryKey()).Children().empty()) {
        Key(LibraryKey()).Delete();
    }
}

// All three values must match: an interface that now names version 1.1 is not taken away with 1.0.
bool TypeLibraryKeys::IsOurInterface(const InterfaceEntry& entry, win::RegistryView view) const
{
    const ClassesKey library = Key(entry.key) / L"TypeLib";
    return library.Holds(m_id, {}, view) && library.Holds(m_version, L"Version", view) &&
           (Key(entry.key) / L"ProxyStubClsid32").Holds(kAutomationMarshaller, {}, view);
}

} // namespace com
