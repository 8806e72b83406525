#include "dtm/foundation/log/LogRingShare.h"

#include <limits>
#include <string>

namespace {

/// A record takes some microseconds and a turn a few milliseconds; a process that holds the lock for longer has
/// stopped, as in a debugger, and the records of the others do not wait for it.
constexpr DWORD kLockTimeoutMs = 5000;
constexpr std::uint64_t kUnknownEnd = std::numeric_limits<std::uint64_t>::max();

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
                                   (L"Local\\Kestrovane.LogRing.Newest." + std::wstring(name)).c_str()))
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

bool CLogRingShare::Lock()
{
    m_stuck = !m_lock.Wait(m_stuck ? 0 : kLockTimeoutMs);
    return !m_stuck;
}

void CLogRingShare::Unlock() const
{
    m_lock.Release();
}

std::optional<CLogRingShare::Newest> CLogRingShare::NewestFile() const
{
    if (m_block->looked == 0) {
        return std::nullopt;
    }
    return Newest{m_block->number, static_cast<std::uint32_t>(m_block->index),
                  m_block->end == kUnknownEnd ? std::nullopt : std::optional(m_block->end)};
}

void CLogRingShare::Settle(const Newest& newest)
{
    *m_block = {1, newest.number, newest.index, newest.end.value_or(kUnknownEnd)};
}
