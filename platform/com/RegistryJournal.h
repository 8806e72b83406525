#pragma once

#include "platform/com/Registry.h"

#include <optional>
#include <string>
#include <vector>

namespace com {

/// Keeps what a registration changes, so that one which fails part of the way can put it all back. While a journal
/// lives, every change through a ClassesKey on its thread keeps the key in it first; the keys that a system function
/// writes by itself, such as RegisterTypeLib, are kept before it is called.
class RegistryJournal {
public:
    RegistryJournal() noexcept;
    RegistryJournal(const RegistryJournal&) = delete;
    RegistryJournal& operator=(const RegistryJournal&) = delete;
    ~RegistryJournal();

    /// Into the journal of this thread, where one lives: the key as it is now, with everything below it, unless it or
    /// a key above it is kept already. Of a key that does not exist yet its highest missing parent is kept, as absent.
    static void Keep(HKEY root, const std::wstring& key, win::RegistryView view = win::RegistryView::Own);

    /// Puts every kept key back as it was, the latest first. A key that cannot be put back is passed over.
    void Undo() noexcept;

private:
    struct Entry {
        HKEY root;
        std::wstring key;
        win::RegistryView view;
        std::optional<win::RegistryTree> tree;
    };

    bool IsKept(HKEY root, const std::wstring& key, win::RegistryView view) const;

    std::vector<Entry> m_entries;
    RegistryJournal* m_outer;
};

/// Runs a registration whole or not at all: where it throws, all that it changed is put back, and the failure goes on.
template <class Registration>
void WholeOrNotAtAll(Registration&& registration)
{
    RegistryJournal journal;
    try {
        registration();
    } catch (...) {
        journal.Undo();
        throw;
    }
}

} // namespace com
