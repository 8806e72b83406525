#include "dtm/foundation/log/LogRingShare.h"

#include <algorithm>
#include <atomic>
#include <string>

namespace {

/// A turn takes a few milliseconds; a process that holds the lock for longer has stopped, as in a debugger, and the
/// records of the others do not wait for it.
constexpr DWORD kLockTimeoutMs = 5000;
/// A record is written within microseconds of taking its place; the process of one that is not written by then has
/// ended or stopped.
constexpr ULONGLONG kWritingTimeoutMs = 1000;

/// The fields of Block::place, from the lowest bit: the end of the newest file, the records being written into it,
/// whether it is closed to more, and the low bits of its number. Packed by hand, so that a 32-bit and a 64-bit process
/// read the word alike.
struct Place {
    static constexpr int kEndBits = 40;
    static constexpr int kWriterBits = 7;
    static constexpr int kTagBits = 16;
    static constexpr std::uint64_t kMaxEnd = (std::uint64_t{1} << kEndBits) - 1;
    static constexpr std::uint64_t kMaxWriters = (std::uint64_t{1} << kWriterBits) - 1;
    static constexpr int kClosedBit = kEndBits + kWriterBits;
    static constexpr int kTagShift = kClosedBit + 1;

    static std::uint64_t TagOf(std::uint64_t number) { return number & ((std::uint64_t{1} << kTagBits) - 1); }

    static Place Of(std::uint64_t word)
    {
        return {word & kMaxEnd, (word >> kEndBits) & kMaxWriters, ((word >> kClosedBit) & 1) != 0, word >> kTagShift};
    }

    std::uint64_t Word() const
    {
        return end | writers << kEndBits | std::uint64_t{closed} << kClosedBit | tag << kTagShift;
    }

    std::uint64_t end;
    std::uint64_t writers;
    bool closed;
    std::uint64_t tag;
};

using Shared = std::atomic_ref<std::uint64_t>;
static_assert(Shared::is_always_lock_free, "the word is shared with processes of the other bitness");

/// Changes the place by `change` until no other process has changed it in between; `change` answers false to leave it.
template <class Change>
bool Update(std::uint64_t& word, Change change)
{
    const Shared shared(word);
    std::uint64_t seen = shared.load();
    for (;;) {
        Place place = Place::Of(seen);
        if (!change(place)) {
            return false;
        }
        if (shared.compare_exchange_weak(seen, place.Word())) {
            return true;
        }
    }
}

/// A name that the system refuses, as one that an object of another kind has taken, leaves a lock of the process.
Threading::CMutex NamedLock(const std::wstring& name)
{
    Threading::CMutex named(false, name.c_str());
    return named.GetHandle() ? std::move(named) : Threading::CMutex();
}

} // namespace

CLogRingShare::CLogRingShare(std::wstring_view name)
    : m_lock(NamedLock(L"Local\\Kestrovane.LogRing." + std::wstring(name))),
      m_mapping(CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, sizeof(Block),
                                   (L"Local\\Kestrovane.LogRing.Place." + std::wstring(name)).c_str()))
{
    // A new mapping is all zeros: no file yet, which the first look at the files settles.
    if (void* view = m_mapping ? MapViewOfFile(m_mapping.get(), FILE_MAP_WRITE, 0, 0, sizeof(Block)) : nullptr) {
        m_block = static_cast<Block*>(view);
    }
}

CLogRingShare::~CLogRingShare()
{
    if (m_block != &m_own) {
        UnmapViewOfFile(m_block);
    }
}

std::optional<std::uint64_t> CLogRingShare::Reserve(std::uint64_t number, std::uint64_t length, std::uint64_t limit,
                                                    bool& alone)
{
    if (Shared(m_block->newest).load() != number) {
        return std::nullopt;
    }
    std::uint64_t offset = 0;
    const bool reserved = Update(m_block->place, [&](Place& place) {
        offset = place.end;
        alone = place.writers == 0;
        const std::uint64_t end = std::min(limit > 0 ? limit : Place::kMaxEnd, Place::kMaxEnd);
        if (place.tag != Place::TagOf(number) || place.closed || place.writers == Place::kMaxWriters || length > end ||
            place.end > end - length) {
            return false;
        }
        ++place.writers;
        place.end += length;
        return true;
    });
    return reserved ? std::optional(offset) : std::nullopt;
}

CLogRingShare::Move CLogRingShare::MoveTo(std::uint64_t number, std::uint64_t offset, std::uint64_t length,
                                          std::uint64_t end, std::uint64_t moved, std::uint64_t limit)
{
    // Every record before these was written when they took their place, and none has taken one since: nobody else
    // writes the file, whose end stands as it was seen.
    Move move = Move::Stays;
    Update(m_block->place, [&](Place& place) {
        move = Move::Stays;
        if (place.tag != Place::TagOf(number) || place.writers != 1 || place.end != offset + length) {
            return false;
        }
        const std::uint64_t last = std::min(limit > 0 ? limit : Place::kMaxEnd, Place::kMaxEnd);
        if (moved > last || end > last - moved) {
            move = Move::NoRoom;
            return false;
        }
        move = Move::Moved;
        place.end = end + moved;
        return true;
    });
    return move;
}

void CLogRingShare::Release(std::uint64_t number, std::uint64_t offset, std::uint64_t length, bool written)
{
    Update(m_block->place, [&](Place& place) {
        // After the turn to another file nothing of the last one counts, and a process that writes it late has
        // already been given up on.
        if (place.tag != Place::TagOf(number) || place.writers == 0) {
            return false;
        }
        --place.writers;
        if (!written && place.end == offset + length) {
            place.end = offset;
        }
        return true;
    });
}

bool CLogRingShare::Lock() const
{
    return m_lock.Wait(kLockTimeoutMs);
}

void CLogRingShare::Unlock() const
{
    m_lock.Release();
}

std::optional<CLogRingShare::Newest> CLogRingShare::NewestFile() const
{
    const std::uint64_t number = Shared(m_block->newest).load();
    return number > 0 ? std::optional(Newest{number, static_cast<std::uint32_t>(Shared(m_block->index).load())})
                      : std::nullopt;
}

void CLogRingShare::Settle(std::uint64_t number, std::uint32_t index, std::uint64_t end)
{
    const bool same = Shared(m_block->newest).load() == number;
    Update(m_block->place, [&](Place& place) {
        if (!same || place.tag != Place::TagOf(number)) {
            // Records still on their way into the file before go there, and no longer count.
            place = {0, 0, false, Place::TagOf(number)};
            place.end = std::min(end, Place::kMaxEnd);
        }
        // Where the ring already writes the file, its end stays that of the ring's records: what someone has added
        // after them is found by the next record, which goes after it on a line of its own and numbers the file again.
        place.closed = false;
        return true;
    });
    Shared(m_block->index).store(index);
    Shared(m_block->newest).store(number);
}

void CLogRingShare::Close()
{
    Update(m_block->place, [](Place& place) { return place.closed = true; });
    for (const ULONGLONG end = GetTickCount64() + kWritingTimeoutMs;
         Place::Of(Shared(m_block->place).load()).writers > 0 && GetTickCount64() < end;) {
        Sleep(1);
    }
}
