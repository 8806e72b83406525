#include "dtm/core/persistence/Repository.h"

#include "dtm/core/persistence/StreamWrapper.h"

void CRepository::SetItem(std::wstring_view key, const com::Variant& value)
{
    const CAutoLock lock(m_lock);
    m_items.insert_or_assign(std::wstring(key), value);
    m_modified = true;
}

std::optional<com::Variant> CRepository::FindItem(std::wstring_view key) const
{
    const CAutoLock lock(m_lock);
    const auto found = m_items.find(key);
    return found != m_items.end() ? std::optional(found->second) : std::nullopt;
}

void CRepository::Save(CStreamWrapper& stream) const
{
    const CAutoLock lock(m_lock);
    stream.WriteDWORD(static_cast<DWORD>(m_items.size()));
    for (const auto& [key, value] : m_items) {
        stream.WriteString(key);
        stream.WriteVariant(value);
    }
}

void CRepository::Load(CStreamWrapper& stream)
{
    for (DWORD left = stream.ReadDWORD(); left > 0; --left) {
        const std::wstring key = stream.ReadString();
        SetItem(key, stream.ReadVariant());
    }
    ResetModified();
}
