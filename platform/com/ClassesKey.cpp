#include "platform/com/ClassesKey.h"

namespace com {

ClassesKey::ClassesKey(Scope scope, const std::wstring& path)
    : m_root(scope == Scope::User ? HKEY_CURRENT_USER : HKEY_LOCAL_MACHINE), m_path(L"Software\\Classes\\" + path)
{
}

ClassesKey ClassesKey::operator/(const std::wstring& child) const
{
    ClassesKey key = *this;
    key.m_path += L'\\' + child;
    return key;
}

bool ClassesKey::Exists(win::RegistryView view) const
{
    return win::RegistryKeyExists(m_root, m_path, view);
}

std::optional<std::wstring> ClassesKey::Read(const std::wstring& name) const
{
    return win::ReadRegistryText(m_root, m_path, name);
}

std::vector<std::wstring> ClassesKey::Children() const
{
    return win::RegistrySubkeys(m_root, m_path);
}

void ClassesKey::Create() const
{
    win::CreateRegistryKey(m_root, m_path);
}

void ClassesKey::Set(const std::wstring& text) const
{
    Set({}, text);
}

void ClassesKey::Set(const std::wstring& name, const std::wstring& text) const
{
    win::WriteRegistryText(m_root, m_path, name, text);
}

void ClassesKey::Delete() const
{
    win::DeleteRegistryTree(m_root, m_path);
}

} // namespace com
