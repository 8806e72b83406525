// Measures one figure and prints it as "name value unit".

#include "platform/com/Apartment.h"
#include "platform/com/Handles.h"
#include "platform/text/Encoding.h"
#include "platform/thread/Thread.h"
#include "rig/common/Pump.h"
#include "rig/common/Servers.h"
#include "rig/common/Wrapper.h"
#include "tests/bench/Measure.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <filesystem>
#include <stdexcept>

#include <malloc.h>
#include <psapi.h>

namespace {

// A measurement with the name that selects it on the command line and the unit of what it returns.
struct Figure {
    std::string_view name;
    double (*measure)();
    const char* unit;
};

constexpr Figure kFigures[] = {
    {"read_ratio", ReadRatio, "x"},
    {"describe_ratio", DescribeRatio, "x"},
    {"scale_ratio", ScaleRatio, "x"},
    {"instance_mb", InstanceMegabytes, "MB"},
    {"leak_kb", LeakKilobytes, "kB"},
    {"view_open_ratio", ViewOpenRatio, "x"},
    {"idle_cpu_percent", IdleProcessorPercent, "%"},
    {"plot_ratio", PlotRatio, "x"},
    {"full_bus_mb", FullBusMegabytes, "MB"},
    {"log_records", LogRecordsPerSecond, "records/s"},
};

/// Turns off the system's cache of freed BSTRs, whose strings would otherwise still count as in use in the heap, and
/// more of them as the cache fills. The headers lack the function.
void TurnOffStringCache()
{
    // Finds the library only if it is already loaded, and does not load it.
    const HMODULE automation = GetModuleHandleW(L"oleaut32.dll");
    const FARPROC turnOff = automation ? GetProcAddress(automation, "SetOaNoCache") : nullptr;
    if (!turnOff) {
        throw std::runtime_error("The system has no SetOaNoCache");
    }
    reinterpret_cast<void(WINAPI*)()>(reinterpret_cast<void*>(turnOff))();
}

std::string FileNameOf(HMODULE module)
{
    wchar_t path[MAX_PATH] = L"";
    // Null gives an empty name. The system would take it for the program itself and return that
    // file.
    if (module) {
        GetModuleFileNameW(module, path, MAX_PATH);
    }
    return text::ToUtf8(std::filesystem::path(path).filename().wstring());
}

// The parameter carries the address of the caller's counter. Returning TRUE keeps the enumeration
// going.
BOOL CALLBACK CountOwnWindow(HWND window, LPARAM count)
{
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    *reinterpret_cast<int*>(count) += process == GetCurrentProcessId() ? 1 : 0;
    return TRUE;
}

int CountTopLevelWindows()
{
    int count = 0;
    EnumWindows(CountOwnWindow, reinterpret_cast<LPARAM>(&count));
    return count;
}

double MillisecondsOf(FILETIME time)
{
    constexpr double kTicksPerMillisecond = 10'000;
    // A FILETIME counts units of 100 ns, with its low half first, as in a 64-bit integer on
    // Windows: 25,000,000 of them are 2,500 ms.
    return static_cast<double>(std::bit_cast<std::uint64_t>(time)) / kTicksPerMillisecond;
}

} // namespace

// Asks the loaded ucrtbase.dll by name, because a direct call of _get_heap_handle answers for the
// runtime that this program is linked to. Returns null if the library is not loaded.
HANDLE SystemRuntimeHeap()
{
    const HMODULE runtime = GetModuleHandleW(L"ucrtbase.dll");
    const FARPROC heapHandle = runtime ? GetProcAddress(runtime, "_get_heap_handle") : nullptr;
    return heapHandle ? reinterpret_cast<HANDLE>(reinterpret_cast<intptr_t (*)()>(heapHandle)()) : nullptr;
}

double TimeOf(const std::function<void()>& work)
{
    LARGE_INTEGER frequency, start, end;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&start);
    work();
    QueryPerformanceCounter(&end);
    return 1000.0 * static_cast<double>(end.QuadPart - start.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// With an even number of samples this is the upper of the two in the middle: 1, 2, 3 and 4 give 3.
// An empty list throws.
double Median(std::vector<double> samples)
{
    std::ranges::sort(samples);
    return samples.at(samples.size() / 2);
}

double MedianTimeOf(int runs, const std::function<void()>& work)
{
    std::vector<double> samples(runs);
    std::ranges::generate(samples, [&] { return TimeOf(work); });
    return Median(std::move(samples));
}

// The pages that are in physical memory now, which can also shrink between two calls.
double MemoryInUse()
{
    PROCESS_MEMORY_COUNTERS counters{};
    K32GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
    return static_cast<double>(counters.WorkingSetSize);
}

// Covers all threads, including those that have ended, so it can grow faster than the clock.
double ProcessorTime()
{
    FILETIME created, ended, kernel, user;
    GetProcessTimes(GetCurrentProcess(), &created, &ended, &kernel, &user);
    return MillisecondsOf(kernel) + MillisecondsOf(user);
}

std::map<DWORD, ThreadUse> ThreadUses()
{
    std::map<DWORD, ThreadUse> uses;
    for (const auto [id, origin] : rig::ProcessThreads()) {
        const win::UniqueHandle thread(OpenThread(THREAD_QUERY_INFORMATION, FALSE, id));
        FILETIME created, ended, kernel, user;
        // A thread that ended since the list was made cannot be opened or asked, and is left out.
        if (thread && GetThreadTimes(thread.get(), &created, &ended, &kernel, &user)) {
            uses[id] = {FileNameOf(origin), MillisecondsOf(kernel) + MillisecondsOf(user)};
        }
    }
    return uses;
}

HeapSpace SpaceOf(HANDLE heap)
{
    HeapSpace space;
    // The lock keeps other threads from changing the heap during the walk, which would make its
    // entries unreliable.
    if (heap && HeapLock(heap)) {
        // A zeroed entry makes HeapWalk begin with the first block.
        PROCESS_HEAP_ENTRY entry{};
        while (HeapWalk(heap, &entry)) {
            const auto size = static_cast<double>(entry.cbData);
            if (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) {
                space.inUse += size;
                space.spare += entry.cbOverhead;
            } else if (entry.wFlags & PROCESS_HEAP_UNCOMMITTED_RANGE) {
                space.uncommitted += size;
            } else if (!(entry.wFlags & PROCESS_HEAP_REGION)) {
                space.spare += size + entry.cbOverhead;
            }
        }
        HeapUnlock(heap);
    }
    return space;
}

std::vector<HANDLE> Heaps()
{
    // Without a buffer, the call only tells how many there are.
    std::vector<HANDLE> heaps(GetProcessHeaps(0, nullptr));
    // A library may create one between the two calls.
    heaps.resize(GetProcessHeaps(static_cast<DWORD>(heaps.size()), heaps.data()));
    return heaps;
}

Census TakeCensus()
{
    Census census{.windows = CountTopLevelWindows()};
    const std::pair<HANDLE, double Census::*> named[] = {
        {reinterpret_cast<HANDLE>(_get_heap_handle()), &Census::ownHeap},
        {SystemRuntimeHeap(), &Census::systemHeap},
        {GetProcessHeap(), &Census::processHeap},
    };
    for (const HANDLE heap : Heaps()) {
        // The first match wins, so a heap that stands in the table twice is counted once, under
        // the earlier name. One that is not in it goes to the others.
        const auto found = std::ranges::find(named, heap, &std::pair<HANDLE, double Census::*>::first);
        census.*(found != std::end(named) ? found->second : &Census::otherHeaps) += SpaceOf(heap).inUse;
    }
    // The servers' blocks lie in the process heap but belong with our own, so they are moved from
    // one number to the other. The sum stays the same.
    const double serverBlocks = ServerBlocksInUse();
    census.ownHeap += serverBlocks;
    census.processHeap -= serverBlocks;
    for (const rig::ProcessThread& thread : rig::ProcessThreads()) {
        census.threads.insert(thread.id);
    }
    return census;
}

Census CensusWhenAlike(const Census& earlier)
{
    Census census;
    const bool alike = rig::PumpUntil([&] {
        census = TakeCensus();
        // Compares the threads by their ids and not by their number, so a new thread cannot stand
        // in for one that has ended. Pumping meanwhile serves calls and messages that the threads
        // may need in order to end.
        return census.threads == earlier.threads && census.windows == earlier.windows;
    });
    if (!alike) {
        throw std::runtime_error(
            "The threads or windows of the cycles did not end: " + std::to_string(census.threads.size()) +
            " threads, " + std::to_string(census.windows) + " windows");
    }
    return census;
}

void PrintGrowth(const Census& before, const Census& after, int count)
{
    // Growth of 100 kB over 40 cycles prints as 2.50; heaps that shrank give a negative number.
    const auto kilobytes = [&](double Census::*bytes) { return (after.*bytes - before.*bytes) / count / 1024; };
    std::fprintf(stderr,
                 "   each: %.2f kB in our heap, %.2f kB in the system's, %.2f kB in the process heap, %.2f kB in "
                 "the others; %.2f threads, %.2f windows\n",
                 kilobytes(&Census::ownHeap), kilobytes(&Census::systemHeap), kilobytes(&Census::processHeap),
                 kilobytes(&Census::otherHeaps),
                 (static_cast<double>(after.threads.size()) - static_cast<double>(before.threads.size())) / count,
                 static_cast<double>(after.windows - before.windows) / count);
}

double MemoryOfAThread()
{
    constexpr int kThreads = 20;
    // A manual-reset event, so that setting it once releases all the threads.
    const win::UniqueHandle stop(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    std::atomic<int> waiting = 0;
    std::vector<Threading::ThreadInfo> threads;
    const double before = MemoryInUse();
    for (int thread = 0; thread < kThreads; ++thread) {
        threads.push_back(Threading::StartThread([&] {
            const com::Apartment apartment;
            MSG message;
            // Makes the system create the thread's message queue, so that the queue counts too.
            PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE);
            ++waiting;
            WaitForSingleObject(stop.get(), INFINITE);
        }));
    }
    // Memory is read only once every thread has reached its wait.
    while (waiting < kThreads) {
        Sleep(1);
    }
    const double memory = (MemoryInUse() - before) / kThreads;
    SetEvent(stop.get());
    for (const Threading::ThreadInfo& thread : threads) {
        // The threads use the event and the counter of this function, so it must not return before
        // they have ended.
        WaitForSingleObject(thread.GetHandle(), INFINITE);
    }
    return memory;
}

int main(int count, char** arguments)
{
    rig::EndUnlessStartedByTheWrapper();
    const Figure* const figure = std::ranges::find(kFigures, count == 2 ? arguments[1] : "", &Figure::name);
    if (figure == std::end(kFigures)) {
        std::fputs("usage: bench FIGURE\n", stderr);
        return EXIT_FAILURE;
    }
    try {
        // Comes before the apartment and the servers, so that the strings they free are not
        // cached.
        TurnOffStringCache();
        const com::Apartment apartment;
        rig::RegisterServers();
        // The measurement runs before anything of this line is printed, so one that throws leaves
        // no figure on stdout. The names come from literals, which end with the zero that %s
        // needs.
        std::printf("%s %.2f %s\n", figure->name.data(), figure->measure(), figure->unit);
        return EXIT_SUCCESS;
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "bench: %s\n", failure.what());
        return EXIT_FAILURE;
    }
}
