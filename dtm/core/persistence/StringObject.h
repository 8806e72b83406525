#pragma once

#include "dtm/ports/IPersistence.h"
#include "platform/thread/Locks.h"

#include <atomic>

/// An item of the data set that is one text. Safe on any thread.
class CStringObject final : public IPersistence {
public:
    std::wstring GetValue() const;
    /// The same text again is no modification.
    void SetValue(std::wstring_view value);

    void ReadFromXML(std::wstring_view xml) override;
    std::wstring WriteToXML() const override { return GetValue(); }
    bool IsModified() const override { return m_modified; }
    void ResetModified() override { m_modified = false; }

private:
    Threading::CCriticalSection m_lock;
    std::wstring m_value;
    std::atomic<bool> m_modified = true;
};
