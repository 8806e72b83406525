#pragma once

#include "dtm/foundation/errors/BaseException.h"

#include <filesystem>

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

/// An empty folder for the time of a test.
class ScratchFolder {
public:
    ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    ~ScratchFolder();

    std::wstring Path(std::wstring_view name = {}) const;
    /// Creates the folders in the name too, and returns the path.
    std::wstring Write(std::wstring_view name, std::string_view bytes) const;
    std::string Read(std::wstring_view name) const;

private:
    std::filesystem::path m_path;
};

/// What the log of the process receives from now on.
class LogWatch {
public:
    LogWatch();

    std::string Text() const;

private:
    std::size_t m_start;
};
