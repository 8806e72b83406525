#pragma once

#include <string>
#include <vector>

#include <windows.h>

// A stand-in is a guest in the registry: it fills gaps, and takes away only what leads to this very file. The entries
// of another copy of the stand-in, known by their description, count as a gap, so that a moved installation works.
// It writes to the machine's classes, and what someone registered for the user alone is no gap either: Windows lays
// the user's classes over the machine's. Everything here throws com::Error.

void RegisterGuestClass(REFCLSID clsid, const std::wstring& description);
void UnregisterGuestClass(REFCLSID clsid);

/// The registry entries of one TYPELIB resource of this module. They are written by hand, because RegisterTypeLib and
/// UnRegisterTypeLib overwrite and delete the entries of every interface, whoever made them.
class CGuestTypeLibrary {
public:
    explicit CGuestTypeLibrary(int resource);

    /// Does nothing when somebody else has registered the library, in whichever version, for the machine or the user.
    void Register() const;
    void Unregister() const;

private:
    struct InterfaceEntry {
        std::wstring key;
        std::wstring name;
    };

    bool IsOurVersion(const std::wstring& version) const;
    bool IsOurInterface(const InterfaceEntry& entry) const;
    void RegisterInterface(const InterfaceEntry& entry) const;

    std::wstring LibraryKey() const;
    std::wstring VersionKey() const;
    std::wstring LocaleKey() const;
    std::wstring PlatformKey() const;

    std::wstring m_path;
    std::wstring m_id;
    std::wstring m_version;
    std::wstring m_description;
    std::vector<InterfaceEntry> m_interfaces;
};
