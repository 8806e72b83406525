#pragma once

#include "dtm/foundation/log/LogConfiguration.h"
#include "platform/com/Handles.h"

#include <string>

/// The files "log.txt", "log_1.txt" and so on, of which each is emptied when the one before it is full. No file grows
/// beyond the limit, so the ring never holds more than the limit times the number of files.
class CLogFileRing {
public:
    /// Goes on in the newest file, unless the options say to start afresh.
    explicit CLogFileRing(LogFileOptions options);

    bool IsOpen() const { return m_file != nullptr; }

    /// In the ANSI code page, with CR LF for each line feed, and cut to what one file can hold.
    std::string Encode(std::wstring_view record) const;
    /// Turns to the next file if the record would take this one beyond the limit. False when there is no file to
    /// write to.
    bool MakeRoom(std::size_t recordSize);
    bool Write(std::string_view bytes) const;

private:
    std::wstring PathOf(std::uint32_t index) const;
    win::UniqueHandle Open(std::uint32_t index, bool truncate) const;
    std::uint32_t Newest() const;

    LogFileOptions m_options;
    std::uint32_t m_index;
    win::UniqueHandle m_file;
};
