#pragma once

#include "dtm/foundation/log/LogConfiguration.h"
#include "platform/com/Handles.h"

/// The files "log.txt", "log_1.txt" and so on, of which each is emptied when the one before it is full.
class CLogFileRing {
public:
    /// Goes on in the first file that has room, unless the options say to start afresh.
    explicit CLogFileRing(LogFileOptions options);

    bool IsOpen() const { return m_file != nullptr; }

    /// Turns to the next file if this one is beyond the limit. False when there is no file to write to.
    bool MakeRoom();
    /// Writes in the ANSI code page, with CR LF for each line feed.
    bool Write(std::wstring_view record) const;

private:
    std::wstring PathOf(std::uint32_t index) const;
    win::UniqueHandle Open(std::uint32_t index, bool truncate) const;
    std::uint32_t FirstWithRoom() const;

    LogFileOptions m_options;
    std::uint32_t m_index;
    win::UniqueHandle m_file;
};
