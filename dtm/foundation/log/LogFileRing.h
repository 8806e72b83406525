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
/// through whichever folder it reaches them: under their common lock each appends its records to the newest file as
/// that file is, after whatever someone has put there, or turns to the next one. No file grows beyond the limit.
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
    /// The newest file, as the ring's processes know it or a look at the files shows it.
    struct Look {
        /// Nothing without a file.
        std::optional<std::uint32_t> newest;
        /// 0 for a file without a number, written before the ring had them.
        std::uint64_t number = 0;
        /// Where the ring's last record in it ends; nothing where the ring cannot tell, as after a look at the files.
        std::optional<std::uint64_t> end;
        /// For the file that begins next: above every number found, and above one for each file that could not be read.
        std::uint64_t next = 1;
    };

    bool Turns() const;
    std::uint32_t FileCount() const;
    std::wstring PathOf(std::uint32_t index) const;
    /// For appending only: whatever the handle is told, the system writes at the end of the file as it is.
    win::UniqueHandle Open(std::uint32_t index, DWORD disposition) const;
    /// Opened to append, after it has been emptied, or made where it is missing.
    win::UniqueHandle Empty(std::uint32_t index) const;
    /// 0 for a file without a number; nothing for one that cannot be read. The number is that of its first record, or
    /// of the first one that says it, after what someone who edited the file left.
    std::optional<std::uint64_t> NumberOf(std::uint32_t index) const;

    /// Under the lock: what the processes of the ring share, or, before any of them has looked, a look at the files.
    Look Newest();
    Look LookAtFiles() const;
    /// Opens the newest file, or keeps it open. Where its name has come to lead to another file, or to none, the
    /// records go where it leads now, and what was known of its end is forgotten.
    bool GoOn(Look& look);
    /// Whether the newest file has a new one in its place, which it then opens.
    bool FollowTheName();
    /// At the end of the newest file; nothing where it has no room for them.
    std::optional<bool> WriteInNewest(const Look& look, const std::string& bytes);
    /// What goes before the records into the newest file where it ends at `end`, not where the ring's last record did:
    /// a line end after the last line that someone has left, and the file's number again where it went with what they
    /// cut, so that a later look still finds this file the newest.
    std::string BeforeWhatIsLeft(std::uint64_t end) const;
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
    /// Signalled when a name in the files' folder changes, which is how another file can come in place of the newest.
    win::UniqueChangeNotification m_renames;
    std::uint32_t m_index = 0;
    std::uint64_t m_number = 0;
    win::UniqueHandle m_file;
};
