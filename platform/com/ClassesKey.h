#pragma once

#include "platform/com/Registry.h"

#include <optional>
#include <string>
#include <vector>

namespace com {

/// Whose registry a registration goes to.
enum class Scope { Machine, User };

/// A key below the classes of one scope: HKLM\Software\Classes or HKCU\Software\Classes. Registration never goes
/// through HKEY_CLASSES_ROOT, which on Windows lays the user's classes over the machine's: a per-user copy of a key
/// would take a machine-wide write, hide the machine's entry, or outlast its removal. Writes throw com::Error.
class ClassesKey {
public:
    ClassesKey(Scope scope, const std::wstring& path);

    ClassesKey operator/(const std::wstring& child) const;

    /// As a person reads it, such as "HKLM\Software\Classes\CLSID\{...}".
    std::wstring Name() const;

    bool Exists(win::RegistryView view = win::RegistryView::Own) const;
    /// The default value when `name` is empty.
    std::optional<std::wstring> Read(const std::wstring& name = {},
                                     win::RegistryView view = win::RegistryView::Own) const;
    /// Whether the value is this text. The registry ignores case, and so do the file names and identifiers in it.
    bool Holds(const std::wstring& text, const std::wstring& name = {},
               win::RegistryView view = win::RegistryView::Own) const;
    std::vector<std::wstring> Children() const;

    void Create() const;
    void Set(const std::wstring& text) const;
    void Set(const std::wstring& name, const std::wstring& text) const;
    /// With everything below it.
    void Delete(win::RegistryView view = win::RegistryView::Own) const;
    /// Into the registration's journal, before a system function changes the key.
    void Keep(win::RegistryView view = win::RegistryView::Own) const;

private:
    HKEY m_root;
    std::wstring m_path;
};

} // namespace com
