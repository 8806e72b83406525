// Measures one figure and prints it as "name value unit".

#include "platform/com/Apartment.h"
#include "rig/common/Servers.h"
#include "tests/bench/Measure.h"

#include <algorithm>
#include <bit>
#include <cstdio>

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
