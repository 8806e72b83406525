/*
 * Builds the child's block by copying this process's strings that pass the filter, then adding the
 * caller's.
 */
#include "tests/support/ChildEnvironment.h"

#include <windows.h>

#include <cwchar>
#include <memory>

std::wstring ChildEnvironment(std::span<const std::wstring> entries,
                              const std::function<bool(std::wstring_view entry)>& drop)
{
    std::wstring block;
    const std::unique_ptr<wchar_t, decltype(&FreeEnvironmentStringsW)> strings(GetEnvironmentStringsW(),
                                                                               &FreeEnvironmentStringsW);
    // The strings lie back to back and an empty one ends them, so each step skips the length and
    // its null.
    for (const wchar_t* entry = strings.get(); *entry != L'\0'; entry += wcslen(entry) + 1) {
        const std::wstring_view name(entry);
        if (!name.starts_with(L"GTEST_") && !(drop && drop(name))) {
            block.append(entry).push_back(L'\0');
        }
    }
    for (const std::wstring& entry : entries) {
        block.append(entry).push_back(L'\0');
    }
    // One more null ends the list: "A=1" alone becomes A=1, null, null.
    return block + L'\0';
}
