#pragma once

#include <cstdio>
#include <cstdlib>
#include <string_view>

// Our programs in Wine, the test programs, the sheets, the workbench, the bench and the scripts' probe of Wine's
// desktop, run only as the scripts start them: in a prefix and on a display of the script's own, with Wine's overrides
// and diagnoses set, through wine_within of tools/lib/wine.sh. It starts them with their heap where the kernel began it
// the last time, without which about one start in a few thousand ends before the program's entry runs, and under the
// script's time limit. A program started in any other way would seem to work and then fail at random, so it ends before
// it does anything else.
namespace rig {

/// What wine_within alone puts into the environment of the programs that it starts, and nothing else may.
inline constexpr const char* kStartedBy = "KESTROVANE_STARTED_BY";
inline constexpr const char* kWrapper = "wine_within";

/// Ends the program at once, naming the wrapper, unless the wrapper started it.
inline void EndUnlessStartedByTheWrapper()
{
    const char* const startedBy = std::getenv(kStartedBy);
    if (startedBy != nullptr && std::string_view(startedBy) == kWrapper) {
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
