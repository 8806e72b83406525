/*
 * Takes snapshots of registry keys before they change and writes them back on Undo; destroying a
 * journal restores nothing. Keep finds the thread's innermost journal through `current`, which
 * constructor and destructor maintain as a chain, so journals must end in reverse order on the
 * thread that made them.
 */
#include "platform/com/RegistryJournal.h"

#include <algorithm>
#include <ranges>
#include <utility>

namespace com {
namespace {

thread_local RegistryJournal* current = nullptr;

/// The registry ignores case.
bool IsAtOrBelow(const std::wstring& key, const std::wstring& above)
{
    // The length test comes first and keeps the later index in range. The separator test tells
    // Software\Foobar from a key below Software\Foo.
    return key.size() >= above.size() &&
           CompareStringOrdinal(key.c_str(), static_cast<int>(above.size()), above.c_str(),
                                static_cast<int>(above.size()), TRUE) == CSTR_EQUAL &&
           (key.size() == above.size() || key[above.size()] == L'\\');
}

std::wstring ParentOf(const std::wstring& key)
{
    const size_t last = key.find_last_of(L'\\');
    return last == std::wstring::npos ? std::wstring() : key.substr(0, last);
}

} // namespace

RegistryJournal::RegistryJournal() noexcept : m_outer(std::exchange(current, this)) {}

RegistryJournal::~RegistryJournal()
{
    current = m_outer;
}

void RegistryJournal::Keep(HKEY root, const std::wstring& key, win::RegistryView view)
{
    if (!current) {
        return;
    }
    std::wstring kept = key;
    // With only A present, A\B\C is kept as A\B, so that Undo removes the created parent too.
    for (std::wstring parent = ParentOf(kept); !parent.empty() && !win::RegistryKeyExists(root, parent, view);
         parent = ParentOf(parent)) {
        kept = parent;
    }
    // A second snapshot would already contain changes made since the first.
    if (!current->IsKept(root, kept, view)) {
        current->m_entries.push_back({root, kept, view, win::ReadRegistryTree(root, kept, view)});
    }
}

void RegistryJournal::Undo() noexcept
{
    // A parent kept after its child holds the child's changed state; going backwards, the child's
    // older snapshot is written last and wins.
    for (const Entry& entry : std::views::reverse(m_entries)) {
        try {
            if (win::ReadRegistryTree(entry.root, entry.key, entry.view) != entry.tree) {
                // Writing only adds, so what the registration created must be deleted first.
                win::DeleteRegistryTree(entry.root, entry.key, entry.view);
                if (entry.tree) {
                    win::WriteRegistryTree(entry.root, entry.key, *entry.tree, entry.view);
                }
            }
        } catch (...) {
            // The others are put back all the same.
        }
    }
    m_entries.clear();
}

bool RegistryJournal::IsKept(HKEY root, const std::wstring& key, win::RegistryView view) const
{
    return std::ranges::any_of(m_entries, [&](const Entry& entry) {
        return entry.root == root && entry.view == view && IsAtOrBelow(key, entry.key);
    });
}

} // namespace com
