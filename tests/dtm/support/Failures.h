#pragma once

#include "dtm/foundation/errors/BaseException.h"

/// The CBaseException that the work throws; one that is not set when it throws none.
template <class Work>
CBaseException FailureOf(Work work)
{
    try {
        work();
        return {};
    } catch (const CBaseException& failure) {
        return failure;
    }
}

/// The number of that failure; 0 for none.
template <class Work>
int CodeOf(Work work)
{
    const CBaseException failure = FailureOf(work);
    return failure.IsSet() ? static_cast<int>(failure.GetErrorCode()) : 0;
}
