#pragma once

#include "platform/com/TypeLibraryKeys.h"

#include <string>

#include <windows.h>

// A stand-in is a guest in the registry: it fills gaps, and takes away only what leads to this very file. The entries
// of another copy of the stand-in, known by their description, count as a gap, so that a moved installation works.
// It writes to the machine's classes, and what someone registered for the user alone is no gap either: Windows lays
// the user's classes over the machine's. Everything here throws com::Error.

void RegisterGuestClass(REFCLSID clsid, const std::wstring& description);
/// Also takes away what another copy of the stand-in left, known by its description, where that copy's file is gone.
void UnregisterGuestClass(REFCLSID clsid, const std::wstring& description);

/// The registry entries of one TYPELIB resource of this module. They are written by hand, because RegisterTypeLib
/// overwrites the entries of every interface, whoever made them.
class CGuestTypeLibrary {
public:
    explicit CGuestTypeLibrary(int resource);

    /// Does nothing when somebody else has registered the library, in whichever version, for the machine or the user.
    void Register() const;
    void Unregister() const;

private:
    void RegisterInterface(const com::TypeLibraryKeys::InterfaceEntry& entry) const;

    com::TypeLibraryKeys m_keys;
};
