#pragma once

#include "dtm/ports/IRepository.h"
#include "platform/thread/Locks.h"

#include <atomic>
#include <map>

class CStreamWrapper;

/// The named values of the data set, stored in the order of their keys. Safe on any thread.
class CRepository final : public IRepository {
public:
    using Entries = std::map<std::wstring, com::Variant, std::less<>>;

    void SetItem(std::wstring_view key, const com::Variant& value) override;
    std::optional<com::Variant> FindItem(std::wstring_view key) const override;
    bool IsModified() const override { return m_modified; }
    void ResetModified() override { m_modified = false; }

    void Save(CStreamWrapper& stream) const;
    /// What the stream holds, read without touching any repository.
    static Entries Read(CStreamWrapper& stream);
    /// Values that the entries do not hold stay. As stored, so not modified.
    void Put(Entries entries);
    void Load(CStreamWrapper& stream) { Put(Read(stream)); }

private:
    Threading::CCriticalSection m_lock;
    Entries m_items;
    std::atomic<bool> m_modified = true;
};
