#pragma once

#include "platform/com/ClassesKey.h"

#include <string>
#include <vector>

namespace com {

/// The system's marshaller of dual interfaces, which works from their type library.
inline constexpr wchar_t kAutomationMarshaller[] = L"{00020424-0000-0000-C000-000000000046}";

/// The registry entries of one TYPELIB resource of this module. The library is registered under its version, locale
/// and platform; the entries of its dual interfaces and of its version are shared by all registrations of the version,
/// whichever platform or file they lead to. Everything here throws com::Error.
class TypeLibraryKeys {
public:
    struct InterfaceEntry {
        std::wstring key;
        std::wstring name;
    };

    TypeLibraryKeys(int resource, Scope scope);

    /// The path of this file's library, as its registration names it.
    const std::wstring& Path() const { return m_path; }
    const std::wstring& Id() const { return m_id; }
    const std::wstring& Version() const { return m_version; }
    const std::wstring& Description() const { return m_description; }
    const std::vector<InterfaceEntry>& Interfaces() const { return m_interfaces; }

    // Below the classes of a scope.
    std::wstring LibraryKey() const;
    std::wstring VersionKey() const;
    std::wstring LocaleKey() const;
    std::wstring PlatformKey() const;

    /// Into the registration's journal, before a system function registers the library.
    void Keep() const;
    /// Takes away the registration of this file for its platform, or that of a copy of this library whose file is
    /// gone, and with the last registration of the version also the entries that all of them share. A registration
    /// that leads to another file stays, and is named.
    void Unregister() const;

private:
    ClassesKey Key(const std::wstring& path) const { return ClassesKey(m_scope, path); }
    bool IsOurInterface(const InterfaceEntry& entry, win::RegistryView view) const;

    Scope m_scope;
    std::wstring m_path;
    std::wstring m_id;
    std::wstring m_version;
    std::wstring m_locale;
    std::wstring m_description;
    std::vector<InterfaceEntry> m_interfaces;
};

} // namespace com
