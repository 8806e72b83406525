#pragma once

#include "dtm/foundation/log/LogConfiguration.h"
#include "dtm/foundation/log/LogRingShare.h"
#include "platform/com/Handles.h"

#include <functional>
#include <optional>
#include <string>

/// The files "log.txt", "log_1.txt" and so on, of which each is emptied when the one before it is full, so that the
/// oldest records go first. The first record of each file carries its number, one more than the newest before it, so
/// the ring knows its order whatever the clock says. Every process that writes these files writes the same ring,
/// through whichever folder it reaches them: each takes its records' place in the newest file from what they share, and
/// turns to the next file under their common lock, from the files as it finds them. No file grows beyond the limit.
class CLogFileRing {
public:
    /// The record that begins a file, in the log's layout, with the given message.
    using FirstRecord = std::function<std::wstring(std::wstring_view message)>;

    /// Goes on in the newest file, or begins the one after it, unless the options say to start afresh.
    CLogFileRing(LogFileOptions options, FirstRecord firstRecord);

    bool IsOpen() const { return m_file != nullptr; }

    /// In one write, into the newest file or, where they would take it beyond the limit, into the next, emptied for
    /// them; a file that cannot be opened is passed over. Cut to what one file can hold. False when no file took them.
    bool Write(std::wstring_view records);

private:
    /// What a look at the files shows.
    struct Look {
        /// Nothing without a file.
        std::optional<std::uint32_t> newest;
        /// 0 for a file without a number, written before the ring had them.
        std::uint64_t number = 0;
        std::uint64_t size = 0;
        /// For the file that begins next: above every number found, and above one for each file that could not be read.
        std::uint64_t next = 1;
    };

    bool Turns() const;
    std::uint32_t FileCount() const;
    std::wstring PathOf(std::uint32_t index) const;
    win::UniqueHandle Open(std::uint32_t index, DWORD disposition) const;
    /// 0 for a file without a number; nothing for one that cannot be read. The number is that of its first record, or
    /// of the first one that says it, after what someone who edited the file left.
    std::optional<std::uint64_t> NumberOf(std::uint32_t index) const;

    Look LookAtFiles() const;
    /// Into the newest file, at the place that they take there, or after what it holds where someone has edited it;
    /// nothing where it has no room for them.
    std::optional<bool> WriteInNewest(const std::string& bytes);
    /// What goes before the records into the newest file that someone has left ending at `end`: a line end after their
    /// last line, and the file's number again where it went with what they cut, so that a later look still finds this
    /// file the newest.
    std::string BeforeWhatIsLeft(std::uint64_t end) const;
    bool WriteAfterLooking(const std::string& bytes);
    bool GoOn(const Look& look);
    /// Begins the first of the files after the newest that can be opened.
    bool BeginAfter(const Look& look, const std::string& bytes);
    /// Empties the first of `count` files from `index` on that can be opened, and writes its first record and the
    /// bytes.
    bool Begin(const Look& look, std::uint32_t index, std::uint32_t count, const std::string& bytes);

    LogFileOptions m_options;
    FirstRecord m_firstRecord;
    /// The first file, whose identity names the ring.
    win::UniqueHandle m_first;
    CLogRingShare m_share;
    /// As long as a first record can be.
    std::size_t m_headSize;
    std::uint32_t m_index = 0;
    std::uint64_t m_number = 0;
    win::UniqueHandle m_file;
};
