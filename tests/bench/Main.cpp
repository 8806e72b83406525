// Measures one figure and prints it as "name value unit".

#include "platform/com/Apartment.h"
#include "platform/com/Handles.h"
#include "platform/text/Encoding.h"
#include "platform/thread/Thread.h"
#include "rig/common/Servers.h"
#include "tests/bench/Measure.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <filesystem>

#include <malloc.h>
#include <psapi.h>

namespace {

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
};

/// What is in use in a heap.
double BytesInUse(HANDLE heap)
{
    double bytes = 0;
    if (heap && HeapLock(heap)) {
        PROCESS_HEAP_ENTRY entry{};
        while (HeapWalk(heap, &entry)) {
            bytes += entry.wFlags & PROCESS_HEAP_ENTRY_BUSY ? static_cast<double>(entry.cbData) : 0;
        }
        HeapUnlock(heap);
    }
    return bytes;
}

/// Where Wine's own libraries, MSXML among them, allocate. Ours link the older C runtime, which has a heap of its own.
HANDLE SystemRuntimeHeap()
{
    const HMODULE runtime = GetModuleHandleW(L"ucrtbase.dll");
    const FARPROC heapHandle = runtime ? GetProcAddress(runtime, "_get_heap_handle") : nullptr;
    return heapHandle ? reinterpret_cast<HANDLE>(reinterpret_cast<intptr_t (*)()>(heapHandle)()) : nullptr;
}

std::string FileNameOf(HMODULE module)
{
    wchar_t path[MAX_PATH] = L"";
    if (module) {
        GetModuleFileNameW(module, path, MAX_PATH);
    }
    return text::ToUtf8(std::filesystem::path(path).filename().wstring());
}

int CountTopLevelWindows()
{
    int count = 0;
    EnumWindows(
        [](HWND window, LPARAM found) {
            DWORD process = 0;
            GetWindowThreadProcessId(window, &process);
            *reinterpret_cast<int*>(found) += process == GetCurrentProcessId() ? 1 : 0;
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&count));
    return count;
}

double MillisecondsOf(FILETIME time)
{
    constexpr double kTicksPerMillisecond = 10'000;
    return static_cast<double>(std::bit_cast<std::uint64_t>(time)) / kTicksPerMillisecond;
}

} // namespace

double TimeOf(const std::function<void()>& work)
{
    LARGE_INTEGER frequency, start, end;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&start);
    work();
    QueryPerformanceCounter(&end);
    return 1000.0 * static_cast<double>(end.QuadPart - start.QuadPart) / static_cast<double>(frequency.QuadPart);
}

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

double MemoryInUse()
{
    PROCESS_MEMORY_COUNTERS counters{};
    K32GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
    return static_cast<double>(counters.WorkingSetSize);
}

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
        if (thread && GetThreadTimes(thread.get(), &created, &ended, &kernel, &user)) {
            uses[id] = {FileNameOf(origin), MillisecondsOf(kernel) + MillisecondsOf(user)};
        }
    }
    return uses;
}

Census TakeCensus()
{
    return {
        .ownHeap = BytesInUse(reinterpret_cast<HANDLE>(_get_heap_handle())),
        .systemHeap = BytesInUse(SystemRuntimeHeap()),
        .processHeap = BytesInUse(GetProcessHeap()),
        .threads = static_cast<int>(rig::ProcessThreads().size()),
        .windows = CountTopLevelWindows(),
    };
}

void PrintGrowth(const Census& before, const Census& after, int count)
{
    const auto kilobytes = [&](double Census::*bytes) { return (after.*bytes - before.*bytes) / count / 1024; };
    std::fprintf(stderr,
                 "   each: %.1f kB in our heap, %.1f kB in the system's, %.1f kB in the process heap; %.2f threads, "
                 "%.2f windows\n",
                 kilobytes(&Census::ownHeap), kilobytes(&Census::systemHeap), kilobytes(&Census::processHeap),
                 static_cast<double>(after.threads - before.threads) / count,
                 static_cast<double>(after.windows - before.windows) / count);
}

double MemoryOfAThread()
{
    constexpr int kThreads = 20;
    const win::UniqueHandle stop(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    std::atomic<int> waiting = 0;
    std::vector<Threading::ThreadInfo> threads;
    const double before = MemoryInUse();
    for (int thread = 0; thread < kThreads; ++thread) {
        threads.push_back(Threading::StartThread([&] {
            const com::Apartment apartment;
            MSG message;
            PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE);
            ++waiting;
            WaitForSingleObject(stop.get(), INFINITE);
        }));
    }
    while (waiting < kThreads) {
        Sleep(1);
    }
    const double memory = (MemoryInUse() - before) / kThreads;
    SetEvent(stop.get());
    for (const Threading::ThreadInfo& thread : threads) {
        WaitForSingleObject(thread.GetHandle(), INFINITE);
    }
    return memory;
}

int main(int count, char** arguments)
{
    const Figure* const figure = std::ranges::find(kFigures, count == 2 ? arguments[1] : "", &Figure::name);
    if (figure == std::end(kFigures)) {
        std::fputs("usage: bench FIGURE\n", stderr);
        return EXIT_FAILURE;
    }
    try {
        const com::Apartment apartment;
        rig::RegisterServers();
        std::printf("%s %.2f %s\n", figure->name.data(), figure->measure(), figure->unit);
        return EXIT_SUCCESS;
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "bench: %s\n", failure.what());
        return EXIT_FAILURE;
    }
}
