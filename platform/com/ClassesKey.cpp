/*
 * Reads and changes registry keys below `Software\Classes` in one hive. A key object is only a
 * root and a path, so building one or deriving a child touches no registry. The methods hand that
 * pair to the `win::` functions, and those that change something call `Keep` first, so the journal
 * hears of the key before it is altered.
 */
#include "platform/com/ClassesKey.h"

#include "platform/com/RegistryJournal.h"

namespace com {

ClassesKey::ClassesKey(Scope scope, const std::wstring& path)
    : m_root(scope == Scope::User ? HKEY_CURRENT_USER : HKEY_LOCAL_MACHINE), m_path(L"Software\\Classes\\" + path)
{
}

ClassesKey ClassesKey::operator/(const std::wstring& child) const
{
    ClassesKey key = *this;
    // `ClassesKey(Scope::User, L"CLSID") / L"Sub"` names `HKCU\Software\Classes\CLSID\Sub`; an
    // empty child would leave a trailing backslash.
    key.m_path += L'\\' + child;
    return key;
}

std::wstring ClassesKey::Name() const
{
    return (m_root == HKEY_CURRENT_USER ? L"HKCU\\" : L"HKLM\\") + m_path;
}

bool ClassesKey::Exists(win::RegistryView view) const
{
    return win::RegistryKeyExists(m_root, m_path, view);
}

std::optional<std::wstring> ClassesKey::Read(const std::wstring& name, win::RegistryView view) const
{
    return win::ReadRegistryText(m_root, m_path, name, view);
}

bool ClassesKey::Holds(const std::wstring& text, const std::wstring& name, win::RegistryView view) const
{
    const std::optional<std::wstring> stored = Read(name, view);
    // A missing value matches no text, not even an empty one.
    return stored && CompareStringOrdinal(stored->c_str(), -1, text.c_str(), -1, TRUE) == CSTR_EQUAL;
}

std::vector<std::wstring> ClassesKey::Children() const
{
    return win::RegistrySubkeys(m_root, m_path);
}

void ClassesKey::Create() const
{
    Keep();
    win::CreateRegistryKey(m_root, m_path);
}

void ClassesKey::Set(const std::wstring& text) const
{
    Set({}, text);
}

void ClassesKey::Set(const std::wstring& name, const std::wstring& text) const
{
    Keep();
    win::WriteRegistryText(m_root, m_path, name, text);
}

void ClassesKey::Delete(win::RegistryView view) const
{
    // The journal gets the same view as the deletion, or it would record a different key from the
    // one that goes.
    Keep(view);
    win::DeleteRegistryTree(m_root, m_path, view);
}

void ClassesKey::Keep(win::RegistryView view) const
{
    RegistryJournal::Keep(m_root, m_path, view);
}

} // namespace com
