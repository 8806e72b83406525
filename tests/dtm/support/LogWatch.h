#pragma once

#include <string>

/// What the log of the process receives from now on.
class LogWatch {
public:
    LogWatch();

    std::string Text() const;

private:
    std::size_t m_start;
};
