#pragma once

#include "tests/dtm/foundation/Support.h"

/// The number of the CBaseException that the work throws; 0 for none.
template <class Work>
int CodeOf(Work work)
{
    const CBaseException failure = FailureOf(work);
    return failure.IsSet() ? static_cast<int>(failure.GetErrorCode()) : 0;
}
