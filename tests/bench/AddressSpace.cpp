// The address space of the process, and the stacks of its threads.

#include "platform/com/Handles.h"
#include "rig/common/Servers.h"
#include "tests/bench/Measure.h"

#include <algorithm>

#include <winternl.h>

namespace {

/// What the system tells of a thread; the headers lack it.
struct ThreadBasics {
    NTSTATUS exitStatus;
    const NT_TIB* environment;
    CLIENT_ID client;
    KAFFINITY affinity;
    LONG priority;
    LONG basePriority;
};

/// The region of pages with the same state that begins at `address`; its size is 0 past the end of the address space.
MEMORY_BASIC_INFORMATION RegionAt(const std::byte* address)
{
    MEMORY_BASIC_INFORMATION region{};
    VirtualQuery(address, &region, sizeof region);
    return region;
}

const std::byte* EndOf(const MEMORY_BASIC_INFORMATION& region)
{
    return static_cast<const std::byte*>(region.BaseAddress) + region.RegionSize;
}

bool CanBeRead(const MEMORY_BASIC_INFORMATION& region)
{
    return region.State == MEM_COMMIT && !(region.Protect & (PAGE_GUARD | PAGE_NOACCESS));
}

/// The lowest address of the pages that holds a byte other than zero, which pages that were never written do not.
const std::byte* LowestWritten(const std::byte* from, const std::byte* to)
{
    for (const std::byte* address = from; address < to;) {
        const MEMORY_BASIC_INFORMATION region = RegionAt(address);
        const std::byte* const end = std::min(EndOf(region), to);
        if (CanBeRead(region)) {
            const auto written = std::find_if(address, end, [](std::byte value) { return value != std::byte{0}; });
            if (written != end) {
                return written;
            }
        }
        address = end;
    }
    return to;
}

ThreadStack MeasureStack(DWORD threadId, const NT_TIB& environment)
{
    const auto* const top = static_cast<const std::byte*>(environment.StackBase);
    const auto* const bottom = static_cast<const std::byte*>(RegionAt(top - 1).AllocationBase);
    ThreadStack stack{.thread = threadId, .reserved = static_cast<double>(top - bottom)};
    for (const std::byte* address = bottom; address < top;) {
        const MEMORY_BASIC_INFORMATION region = RegionAt(address);
        stack.committed += region.State == MEM_COMMIT ? static_cast<double>(std::min(EndOf(region), top) - address) : 0;
        address = EndOf(region);
    }
    stack.deepest = static_cast<double>(top - LowestWritten(bottom, top));
    return stack;
}

std::optional<ThreadStack> StackOf(DWORD threadId)
{
    const win::UniqueHandle thread(OpenThread(THREAD_QUERY_INFORMATION | THREAD_SUSPEND_RESUME, FALSE, threadId));
    ThreadBasics basics{};
    if (!thread ||
        !NT_SUCCESS(NtQueryInformationThread(thread.get(), ThreadBasicInformation, &basics, sizeof basics, nullptr))) {
        return std::nullopt;
    }
    if (threadId == GetCurrentThreadId()) {
        return MeasureStack(threadId, *basics.environment);
    }
    // Held, so that it cannot end and free its stack while it is read. Nothing in between takes a lock that the
    // thread might hold.
    if (SuspendThread(thread.get()) == static_cast<DWORD>(-1)) {
        return std::nullopt;
    }
    const ThreadStack stack = MeasureStack(threadId, *basics.environment);
    ResumeThread(thread.get());
    return stack;
}

} // namespace

AddressSpace WalkAddressSpace()
{
    AddressSpace space;
    // An allocation's regions follow one another; its reserved ones count as spare room only when none is committed.
    const void* allocation = nullptr;
    bool committed = false;
    double reserved = 0;
    const auto endAllocation = [&] {
        (committed ? space.held : space.reserved) += reserved;
        reserved = 0;
        committed = false;
    };
    const std::byte* address = nullptr;
    for (MEMORY_BASIC_INFORMATION region = RegionAt(address); region.RegionSize; region = RegionAt(address)) {
        const auto size = static_cast<double>(region.RegionSize);
        if (region.AllocationBase != allocation) {
            endAllocation();
            allocation = region.AllocationBase;
        }
        if (region.Type == MEM_IMAGE) {
            space.images += size;
        } else if (region.Type == MEM_MAPPED) {
            space.mapped += size;
        } else if (region.State == MEM_COMMIT) {
            space.committed += size;
            committed = true;
        } else if (region.State == MEM_RESERVE) {
            reserved += size;
        }
        address = EndOf(region);
    }
    endAllocation();
    return space;
}

std::vector<ThreadStack> ThreadStacks()
{
    std::vector<ThreadStack> stacks;
    for (const rig::ProcessThread& thread : rig::ProcessThreads()) {
        if (std::optional<ThreadStack> stack = StackOf(thread.id)) {
            stacks.push_back(*stack);
        }
    }
    return stacks;
}
