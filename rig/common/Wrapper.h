#pragma once

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <memory>
#include <string_view>

// Our programs in Wine, the test programs, the sheets, the workbench, the bench and the scripts' probe of Wine's
// desktop, run only as the scripts start them: in a prefix and on a display of the script's own, with Wine's overrides
// and diagnoses set, through wine_within of tools/lib/wine.sh. The script starts them with their heap where the kernel
// began it the last time, without which about one start in a few thousand ends before the program's entry runs, and
// under its time limit. A program started in any other way would seem to work and then fail at random, so it ends
// before it does anything else.
namespace rig {

/// What wine_within alone puts into the environment of the programs that it starts, and nothing else may.
inline constexpr const char* kStartedBy = "KESTROVANE_STARTED_BY";
inline constexpr const char* kWrapper = "wine_within";

/// Whether the environment holds the wrapper's mark under its name in its own letters. Windows looks a name up without
/// regard to case, and so would take the name in other letters too, which to a shell is another variable, one that
/// wine_within does not set; only the name as wine_within writes it counts, whatever the others say.
inline bool IsMarkedByTheWrapper()
{
    const std::unique_ptr<wchar_t, decltype(&FreeEnvironmentStringsW)> strings(GetEnvironmentStringsW(),
                                                                               &FreeEnvironmentStringsW);
    if (!strings) {
        return false;
    }
    for (const wchar_t* entry = strings.get(); *entry != L'\0'; entry += std::wcslen(entry) + 1) {
        const std::wstring_view text(entry);
        const std::size_t equals = text.find(L'=');
        if (equals != text.npos && std::ranges::equal(text.substr(0, equals), std::string_view(kStartedBy)) &&
            std::ranges::equal(text.substr(equals + 1), std::string_view(kWrapper))) {
            return true;
        }
    }
    return false;
}

/// Ends the program at once, naming the wrapper, unless the wrapper started it.
inline void EndUnlessStartedByTheWrapper()
{
    if (IsMarkedByTheWrapper()) {
        return;
    }
    std::fprintf(stderr,
                 "This program runs in Wine only as the project's scripts start it: through %s of tools/lib/wine.sh, "
                 "in a prefix of its own, unrandomized and under a time limit, as ./test, ./run, tools/gallery and "
                 "tools/bench do. %s, which %s alone sets, does not say that it started this one.\n",
                 kWrapper, kStartedBy, kWrapper);
    std::exit(EXIT_FAILURE);
}

} // namespace rig
