#pragma once

#include "dtm/foundation/errors/BaseException.h"
#include "tests/support/ScratchFolder.h"

/// What the work throws; not set when it throws nothing.
template <class Work>
CBaseException FailureOf(Work work)
{
    try {
        work();
        return {};
    } catch (const CBaseException& exception) {
        return exception;
    }
}

/// What the log of the process receives from now on.
class LogWatch {
public:
    LogWatch();

    std::string Text() const;

private:
    std::size_t m_start;
};
