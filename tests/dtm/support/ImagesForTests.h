#pragma once

#include "dtm/DeviceModel/memory/IVirtualMemory.h"

/// The tests' door to the images of a set, which the product opens to the set's owner alone: to build a set up as its
/// maker would (hooks, dependents, ranges), or to change its values past its owner where that is what a test is about.
struct ImagesForTests {
    static IParameterBufferAdministration& Of(IVirtualMemory& set) { return set.Images(); }
};

inline IParameterBufferAdministration& ImagesOf(IVirtualMemory& set)
{
    return ImagesForTests::Of(set);
}
