#pragma once

#include "platform/com/Handles.h"
#include "platform/thread/Mutex.h"

#include <cstdint>
#include <optional>
#include <string_view>

/// What every process that writes one ring of log files shares: the lock under which each of them writes its records
/// and turns to the next file, and which file is the newest. Under the lock a record goes where the newest file ends as
/// it is then, so nothing that another process or a person has put there is written over; and a process that still
/// writes a file that another one has turned from learns it at its next record.
class CLogRingShare {
public:
    /// `name` tells the ring from every other, the same in every process and in both bitnesses. Where the system makes
    /// no shared objects, the ring is this process's alone.
    explicit CLogRingShare(std::wstring_view name);
    CLogRingShare(const CLogRingShare&) = delete;
    CLogRingShare& operator=(const CLogRingShare&) = delete;
    ~CLogRingShare();

    /// False when another process has held the lock too long. Until this process has it again, it does not wait.
    [[nodiscard]] bool Lock();
    void Unlock() const;

    /// The file that the ring writes into.
    struct Newest {
        std::uint64_t number;
        std::uint32_t index;
        /// Where the ring's last record in it ends; nothing where the ring has not written it since a look at the
        /// files, which cannot tell the ring's records from what someone has put after them.
        std::optional<std::uint64_t> end;
    };

    // Under the lock:
    /// Nothing before the first look at the files of any process.
    std::optional<Newest> NewestFile() const;
    void Settle(const Newest& newest);

private:
    /// The same in both bitnesses.
    struct Block {
        /// 0 before the first look at the files.
        std::uint64_t looked;
        std::uint64_t number;
        std::uint64_t index;
        /// kUnknownEnd for none.
        std::uint64_t end;
    };

    Threading::CMutex m_lock;
    /// The last wait for the lock timed out.
    bool m_stuck = false;
    win::UniqueHandle m_mapping;
    Block m_own{};
    Block* m_block = &m_own;
};
