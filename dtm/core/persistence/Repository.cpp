/*
 * Keeps named values in a map sorted by key, behind one lock, and stores them in a stream as a
 * count followed by key and value pairs. Loading has two steps: Read fills a map of its own
 * without the lock, and Put then swaps it in, so a stream that fails halfway leaves the held
 * values as they were.
 */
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

CRepository::Entries CRepository::Read(CStreamWrapper& stream)
{
    Entries entries;
    for (DWORD left = stream.ReadDWORD(); left > 0; --left) {
        std::wstring key = stream.ReadString();
        entries.insert_or_assign(std::move(key), stream.ReadVariant());
    }
    return entries;
}

void CRepository::Put(Entries entries)
{
    const CAutoLock lock(m_lock);
    // A loaded value wins over a held one: {a=1} put over {a=5, b=2} gives {a=1, b=2}.
    entries.merge(m_items);
    m_items = std::move(entries);
    m_modified = false;
}
