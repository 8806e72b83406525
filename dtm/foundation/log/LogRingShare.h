#pragma once

#include "platform/com/Handles.h"
#include "platform/thread/Mutex.h"

#include <cstdint>
#include <optional>
#include <string_view>

/// What every process that writes one ring of log files shares: the lock under which one of them turns to the next
/// file, and the place where the newest file ends. Each record takes its own range of the newest file from that place
/// before it is written, so the records of several processes neither overlap nor wait for each other; and a process
/// that still writes a file that another one has turned from learns it at its next record.
class CLogRingShare {
public:
    /// `name` tells the ring from every other, the same in every process and in both bitnesses. Where the system makes
    /// no shared objects, the ring is this process's alone.
    explicit CLogRingShare(std::wstring_view name);
    CLogRingShare(const CLogRingShare&) = delete;
    CLogRingShare& operator=(const CLogRingShare&) = delete;
    ~CLogRingShare();

    /// The offset at which `length` bytes go into the file numbered `number`; nothing when that is not the newest, or
    /// when the bytes would take it beyond `limit` (0 for none). Each offset is given once, and Release follows.
    /// `alone` tells that no other record was on its way into the file then, so that its end was final.
    std::optional<std::uint64_t> Reserve(std::uint64_t number, std::uint64_t length, std::uint64_t limit, bool& alone);
    /// What becomes of bytes that were to go where someone else has since ended the file.
    enum class Move {
        /// They go to its end.
        Moved,
        /// Another record has taken a place since, so the file's end says nothing: they stay at their offset.
        Stays,
        /// At its end they would take the file beyond the limit.
        NoRoom,
    };
    /// Where the file ends at `end`, seen after `length` bytes took their place at `offset` alone, as when someone has
    /// emptied it or added to it: `moved` bytes go to `end` in their place.
    Move MoveTo(std::uint64_t number, std::uint64_t offset, std::uint64_t length, std::uint64_t end,
                std::uint64_t moved, std::uint64_t limit);
    /// The bytes are in the file, or could not be written: then the place goes back where nothing came after them.
    void Release(std::uint64_t number, std::uint64_t offset, std::uint64_t length, bool written);

    /// False when another process has held the lock too long.
    [[nodiscard]] bool Lock() const;
    void Unlock() const;

    /// The file that the ring writes into.
    struct Newest {
        std::uint64_t number;
        std::uint32_t index;
    };

    // Under the lock:
    /// Nothing before the first look at the files of any process.
    std::optional<Newest> NewestFile() const;
    /// The file numbered `number`, at `index` of the ring, is the newest; where the ring did not write it before, its
    /// bytes up to `end` are taken.
    void Settle(std::uint64_t number, std::uint32_t index, std::uint64_t end);
    /// Lets no more records into the newest file, and waits until those on their way there are written.
    void Close();

private:
    struct Block {
        /// The number of the newest file.
        std::uint64_t newest;
        /// Where it ends, how many records are being written into it, whether it takes more, and the low bits of its
        /// number, packed into one word that changes at once.
        std::uint64_t place;
        /// Where the newest file is in the ring, which its first line need not say once someone has edited it.
        std::uint64_t index;
    };

    Threading::CMutex m_lock;
    win::UniqueHandle m_mapping;
    Block m_own{};
    Block* m_block = &m_own;
};
