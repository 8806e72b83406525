/*
 * Measures the speed, memory and processor use of the DTM and its views, in functions that each
 * return one number and write the details behind it to stderr. Except for the plot, they work on a
 * Bench, which holds a frame, a bus and the devices added to them, and drive it through the rig.
 * The ratios divide a median time by that of a reference operation in the same process, which
 * makes them depend less on the speed of the machine. The memory figures compare the state of the
 * process before and after the work, or add up its address space.
 */
#include "platform/com/Apartment.h"
#include "platform/thread/Thread.h"
#include "platform/window/Dialog.h"
#include "rig/actuator/BusMaster.h"
#include "rig/common/Ask.h"
#include "rig/common/Servers.h"
#include "rig/engineer/Engineer.h"
#include "rig/frame/Listener.h"
#include "tests/bench/Measure.h"
#include "ui/widgets/Theme.h"
#include "ui/widgets/plot/Plot.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <list>

#include <malloc.h>

using namespace std::chrono_literals;

namespace {

constexpr int kAdvancedType = 146;
constexpr int kFullBus = 126;
constexpr int kRuns = 300;
constexpr ULONG kPosition = 24;
constexpr double kKilobyte = 1024;
constexpr double kMegabyte = 1024 * 1024;
/// How often the dashboard polls, in milliseconds.
constexpr UINT kDashboardPeriod = 200;

/// A frame, and a bus whose actuator answers at once.
struct Bench {
    Bench() { bus->Answer("", rig::Reply::Inside, INT_MAX); }
    ~Bench()
    {
        // Each device has a guard of its own, so that a failure to close one does not keep the
        // rest open.
        for (rig::Device& device : devices) {
            com::Guard([&] { device.Close(); });
        }
    }

    rig::Device& Add()
    {
        // The name is built before the device is inserted, so the first one is ST1 and the third
        // ST3.
        rig::Device& device = devices.emplace_back(frame, L"ST" + std::to_wstring(devices.size() + 1));
        device.InitNew();
        device.Config();
        if (!device.SetTagAndAddress(L"FV-101", L"17")) {
            throw std::runtime_error("The DTM refused its tag and address");
        }
        return device;
    }

    // All devices share the one bus, and with it the one actuator.
    rig::Device& AddConnected()
    {
        rig::Device& device = Add();
        device.SetCommunication(bus.Get());
        return device;
    }

    /// The journals would count as the DTM's time and memory.
    void ForgetHistory() const
    {
        frame->Calls().Clear();
        bus->Requests().Clear();
        bus->Station().Writes().Clear();
    }

    const com::Ptr<rig::Frame> frame = com::Make<rig::Frame>();
    const com::Ptr<rig::BusMaster> bus = com::Make<rig::BusMaster>(kAdvancedType);
    // A list, because Add hands out references that must outlive later additions. It is declared
    // after the frame and the bus, so the devices are destroyed before them.
    std::list<rig::Device> devices;
};

// Returns how many times the reference fits into the time: 6 ms against 2 ms gives 3. Both go to
// stderr, because stdout carries the figures.
double Ratio(const std::string& what, double time, const char* reference, double referenceTime)
{
    std::fprintf(stderr, "   %s: %.3f ms; %s: %.3f ms\n", what.c_str(), time, reference, referenceTime);
    return time / referenceTime;
}

void Repaint(HWND window)
{
    // RDW_UPDATENOW has the windows painted before the call returns, and GdiFlush carries out the
    // drawing that GDI has batched. Without both, a timing would cover little more than the
    // request to paint.
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    GdiFlush();
}

/// A listener in this apartment, registered in the Global Interface Table.
class TableEntry {
public:
    // The table holds a reference to the listener until the destructor revokes the cookie, which
    // is also what other apartments fetch the listener by.
    TableEntry()
    {
        com::Check(CoCreateInstance(CLSID_StdGlobalInterfaceTable, nullptr, CLSCTX_INPROC_SERVER,
                                    IID_IGlobalInterfaceTable, m_table.PutVoid()));
        com::Check(m_table->RegisterInterfaceInGlobal(m_listener.As<IUpdateUI>().Get(), IID_IUpdateUI, &m_cookie));
    }
    // A copy would revoke the same cookie a second time.
    TableEntry(const TableEntry&) = delete;
    TableEntry& operator=(const TableEntry&) = delete;
    ~TableEntry() { m_table->RevokeInterfaceFromGlobal(m_cookie); }

    /// One fetch, call and release, from another apartment.
    void Call() const
    {
        com::Ptr<IUpdateUI> listener;
        // In another apartment this yields a proxy, so the call below waits until the apartment
        // that registered the listener serves it.
        com::Check(m_table->GetInterfaceFromGlobal(m_cookie, IID_IUpdateUI, listener.PutVoid()));
        com::Check(listener->UpdateUI(0, {}));
    }

    /// Runs the work in new apartments, one for each, while this one serves their calls.
    void FromOtherApartments(int apartments, const std::function<void()>& work) const
    {
        std::atomic<int> done = 0;
        for (int apartment = 0; apartment < apartments; ++apartment) {
            Threading::StartThread([&] {
                const com::Apartment own;
                work();
                // Counted inside the apartment, so a thread may still be on its way out when the
                // caller goes on. Whoever compares threads afterwards has to wait for their end.
                ++done;
            });
        }
        // Pumping lets the calls of the other apartments in. A plain wait would block them, and
        // with them the count it waits for.
        if (!rig::PumpUntil([&] { return done == apartments; })) {
            throw std::runtime_error("The calls through the table did not end");
        }
        // The notes of these calls would otherwise pile up and count as growth in the leak
        // measurement.
        m_listener->Notifications().Clear();
    }

private:
    com::Ptr<IGlobalInterfaceTable> m_table;
    const com::Ptr<rig::Listener> m_listener = com::Make<rig::Listener>();
    DWORD m_cookie = 0;
};

struct TableCall {
    /// The median, in milliseconds.
    double time = 0;
    /// The processor time of the whole process for each, in milliseconds.
    double processorTime = 0;
};

/// One fetch from the Global Interface Table, call and release, from another apartment into this one.
TableCall MeasureTableCall()
{
    const TableEntry entry;
    double time = 0;
    const double before = ProcessorTime();
    // The runs are timed inside the other apartment, so the start of its thread does not enter the
    // median. It does enter the processor time, which covers both sides of the calls and is spread
    // over all runs.
    entry.FromOtherApartments(1, [&] { time = MedianTimeOf(kRuns, [&] { entry.Call(); }); });
    return {time, (ProcessorTime() - before) / kRuns};
}

// Counts the windows at every depth: two children, one of which has three of its own, give 5.
int CountDescendants(HWND window)
{
    int count = 0;
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        count += 1 + CountDescendants(child);
    }
    return count;
}

/// A dialog of the views' size with nothing but labels.
class BareDialog : public win::Dialog {
public:
    BareDialog(HWND parent, const win::Box& bounds, int labels) : Dialog(Theme::DialogLook())
    {
        constexpr int kColumns = 8;
        Create(parent, bounds, WS_CHILD | WS_VISIBLE);
        const int width = bounds.width / kColumns;
        // The added row keeps the divisor above zero for fewer than eight labels. With 20 labels
        // there are 20 / 8 + 1 = 3 rows, and label 10 stands in column 2 of row 1, both counted
        // from zero.
        const int height = bounds.height / (labels / kColumns + 1);
        for (int label = 0; label < labels; ++label) {
            AddControl({0, win::kind::kLabel, {label % kColumns * width, label / kColumns * height, width, height}})
                .SetText(L"Label");
        }
    }
};

// The window must be visible, or there would be nothing to paint.
double TimeOfPlot(int points)
{
    win::Dialog host(Theme::DialogLook());
    host.Create(nullptr, {0, 0, 900, 500}, WS_POPUP | WS_VISIBLE);
    CXYPlot plot;
    plot.Create(host.Hwnd(), host.ClientBox());
    CPlotChannel& channel = plot.AddChannel();
    for (int point = 0; point < points; ++point) {
        const double share = static_cast<double>(point) / points;
        // The curve spans the same range whatever the number of points: 1,000 of them lie 0.6
        // apart and 100,000 lie 0.006 apart. The sine of the bare index makes neighbours jump a
        // little, so the line is not smooth at any density.
        channel.AddPoint(600 * share, 50 + 40 * std::sin(40 * share) + 2 * std::sin(point));
    }
    return MedianTimeOf(30, [&] { Repaint(plot.Hwnd()); });
}

// The member pointer picks the field to add up, so reserved and committed bytes share one loop.
double Total(const std::vector<ThreadStack>& stacks, double ThreadStack::*part)
{
    double bytes = 0;
    for (const ThreadStack& stack : stacks) {
        bytes += stack.*part;
    }
    return bytes;
}

// A null handle adds nothing, since SpaceOf returns an empty result for it.
void PrintHeaps(const char* which, const std::vector<HANDLE>& heaps)
{
    HeapSpace sum;
    for (const HANDLE heap : heaps) {
        const HeapSpace one = SpaceOf(heap);
        sum = {sum.inUse + one.inUse, sum.spare + one.spare, sum.uncommitted + one.uncommitted};
    }
    std::fprintf(stderr, "   %s: %.1f MB in use, %.1f MB committed besides, %.1f MB reserved\n", which,
                 sum.inUse / kMegabyte, sum.spare / kMegabyte, sum.uncommitted / kMegabyte);
}

/// What the stacks take, and how deep they have been used, by where their threads began.
void PrintStacks(std::vector<ThreadStack> stacks)
{
    struct Origin {
        int threads = 0;
        double deepest = 0;
    };
    // Sorted by depth, the last stack is the deepest and the middle one the median. The list must
    // not be empty.
    std::ranges::sort(stacks, {}, &ThreadStack::deepest);
    std::fprintf(stderr, "   %zu threads, whose stacks reserve %.1f MB; their deepest use %.1f kB, median %.1f kB\n",
                 stacks.size(), Total(stacks, &ThreadStack::reserved) / kMegabyte, stacks.back().deepest / kKilobyte,
                 stacks[stacks.size() / 2].deepest / kKilobyte);
    std::map<std::string, Origin> origins;
    std::map<DWORD, ThreadUse> uses = ThreadUses();
    for (const ThreadStack& stack : stacks) {
        // A thread that ended before ThreadUses ran has no entry there. The lookup then adds an
        // empty one, and its stack is counted under an empty module name.
        Origin& origin = origins[uses[stack.thread].module];
        origin = {origin.threads + 1, std::max(origin.deepest, stack.deepest)};
    }
    std::fputs("   by where they began, threads and their deepest use:", stderr);
    for (const auto& [module, origin] : origins) {
        std::fprintf(stderr, " %s %d, %.1f kB;", module.c_str(), origin.threads, origin.deepest / kKilobyte);
    }
    std::fputs("\n", stderr);
}

} // namespace

double ReadRatio()
{
    Bench bench;
    const rig::Device& device = bench.AddConnected();
    const auto listener = com::Make<rig::Listener>();
    rig::Ask(listener, &IDtmActiveXControl::Init, L"Listener", rig::FunctionCall(rig::kOnlineFunction),
             device.Dtm().Get());

    // The first read connects, and has the actuator identified.
    device.Session(ViewType::Online, SessionCommand::Read, L"24");
    rig::Settler(device).Settle();

    std::vector<double> samples;
    for (int run = 0; run < kRuns; ++run) {
        // A notification left from the run before could end the wait at once and give far too
        // short a sample.
        listener->Notifications().Clear();
        // The time runs from the request until the listener hears of the value, so it includes the
        // way through the DTM's worker and the bus.
        samples.push_back(TimeOf([&] {
            device.Session(ViewType::Online, SessionCommand::Read, L"24");
            listener->Notifications().Await("100 24");
        }));
        // A view leaves the DTM the time to tell that it is idle again.
        listener->Notifications().Await("1");
        listener->Notifications().Await("1");
        bench.ForgetHistory();
    }
    // Done while the Bench, and so the DTM, is still open.
    rig::Ask(listener, &IDtmActiveXControl::PrepareToRelease);
    return Ratio("a read", Median(samples), "a call through the table", MeasureTableCall().time);
}

double DescribeRatio()
{
    Bench bench;
    const auto access = bench.Add().Dtm().As<IParameterAccess>();
    std::wstring description;
    // Measured in a statement of its own, because the parsing below works on the description that
    // the last of these runs leaves behind.
    const double describing = MedianTimeOf(kRuns, [&] {
        LONG type = 0;
        description =
            rig::Ask(access, &IParameterAccess::GetParameterDescription, ToWire(ViewType::Online), kPosition, &type);
    });
    return Ratio("describing", describing, "parsing", MedianTimeOf(kRuns, [&] { xml::Document::Parse(description); }));
}

double ScaleRatio()
{
    constexpr int kGroup = 10;
    Bench bench;
    std::vector<double> times;
    for (int instance = 0; instance < kFullBus; ++instance) {
        times.push_back(TimeOf([&] { bench.Add().Save(); }));
        bench.ForgetHistory();
    }
    // Compares devices 117 to 126 with devices 11 to 20. The first ten are left out, because
    // loading the libraries would slow them. A ratio near 1 means that a new device costs the same
    // however many there are.
    return Ratio("one of the last ten", Median({times.end() - kGroup, times.end()}), "one of the second ten",
                 Median({times.begin() + kGroup, times.begin() + 2 * kGroup}));
}

double InstanceMegabytes()
{
    // Comes before the bench is built, so that the censuses can tell the servers' blocks from the
    // rest of the process heap.
    CountServerBlocks();
    constexpr int kGroup = 25;
    Bench bench;
    // The first one brings the libraries and the texts.
    bench.Add().Save();
    const Census census = TakeCensus();
    std::vector<double> sizes;
    // Starts at 1 for the device added above. Five groups of 25 follow, at 1, 26, 51, 76 and 101,
    // which makes 126 in all. The group size has to divide 125: with 20 there would be seven
    // groups and 140 devices, while the growth below is divided by 125.
    for (int instance = 1; instance < kFullBus; instance += kGroup) {
        const double before = MemoryInUse();
        for (int member = 0; member < kGroup; ++member) {
            bench.Add().Save();
            bench.ForgetHistory();
        }
        // The working set grows in uneven steps, so each sample is the average of a group and the
        // result the median of the groups.
        sizes.push_back((MemoryInUse() - before) / kGroup / kMegabyte);
    }
    PrintGrowth(census, TakeCensus(), kFullBus - 1);
    // Each instance has a thread of its own, which costs Wine this much.
    std::fprintf(stderr, "   a thread that waits in an apartment: %.2f MB\n", MemoryOfAThread() / kMegabyte);
    return Median(std::move(sizes));
}

double LeakKilobytes()
{
    CountServerBlocks();
    // tools/bench runs this in several processes and takes the median.
    constexpr int kWarmUp = 8;
    constexpr int kCycles = 40;
    // Builds a whole bench, opens the online and the offline function, and takes everything down
    // again. What the heaps hold afterwards is what the cycle left behind.
    const auto cycle = [] {
        Bench bench;
        const rig::Device& device = bench.AddConnected();
        rig::Engineer(device, rig::kOnlineFunction).AwaitDashboard();
        rig::Engineer(device, rig::kOfflineFunction).Settle();
    };
    // The growth of all heaps, between two moments at which the same threads are alive: a cycle's threads have ended,
    // and what they held with them.
    const auto growthOf = [](int cycles, const std::function<void()>& work) {
        const Census before = CensusWhenAlike(TakeCensus());
        for (int run = 0; run < cycles; ++run) {
            work();
        }
        const Census after = CensusWhenAlike(before);
        PrintGrowth(before, after, cycles);
        // Growth of 80 kB over 40 cycles gives 2.
        return (after.Heaps() - before.Heaps()) / cycles / 1024;
    };

    // What Wine keeps of apartments that call through the table and end, as a cycle's threads do.
    {
        constexpr int kApartments = 4;
        constexpr int kCallsEach = 20;
        // Lives only in this block, so it is revoked before the device cycles are measured.
        const TableEntry entry;
        const auto calls = [&] {
            entry.FromOtherApartments(kApartments, [&] {
                for (int call = 0; call < kCallsEach; ++call) {
                    entry.Call();
                }
            });
        };
        // The warm-up's result is dropped: it fills caches and other things that are allocated
        // once, which would otherwise look like a leak.
        growthOf(kWarmUp, calls);
        const double growth = growthOf(kCycles, calls);
        // Printed for comparison with the figure, and not subtracted from it.
        std::fprintf(stderr, "   four apartments that call through the table and end: %.2f kB\n", growth);
    }
    growthOf(kWarmUp, cycle);
    return growthOf(kCycles, cycle);
}

double FullBusMegabytes()
{
    CountServerBlocks();
    Bench bench;
    // Each one connected to its actuator, as a frame that has read the whole bus leaves them.
    for (int instance = 0; instance < kFullBus; ++instance) {
        const rig::Device& device = bench.AddConnected();
        device.Save();
        device.Session(ViewType::Online, SessionCommand::Read, L"24");
        // Without a control, which nobody has open on the other devices.
        rig::AwaitWorker(device);
        bench.ForgetHistory();
    }
    // One device alone has its dashboard open, and keeps it open until the function returns, so
    // its windows and threads are in all the numbers below.
    rig::Engineer engineer(bench.devices.back(), rig::kOnlineFunction);
    engineer.AwaitDashboard();
    bench.ForgetHistory();
    // Goes to stdout in the form of a figure, so this measurement yields two lines there.
    std::printf("full_bus_threads %zu threads\n", rig::ProcessThreads().size());

    // Taken before the stacks are read and anything is printed, so that this work does not count.
    const AddressSpace space = WalkAddressSpace();
    std::vector<ThreadStack> stacks = ThreadStacks();
    std::fprintf(stderr,
                 "   images %.1f MB, mapped %.1f MB, committed %.1f MB (stacks %.1f MB), reserved by partly committed "
                 "allocations %.1f MB, only reserved %.1f MB\n",
                 space.images / kMegabyte, space.mapped / kMegabyte, space.committed / kMegabyte,
                 Total(stacks, &ThreadStack::committed) / kMegabyte, space.held / kMegabyte,
                 space.reserved / kMegabyte);
    std::fprintf(stderr, "   our servers' blocks in the process heap: %.1f MB\n", ServerBlocksInUse() / kMegabyte);
    PrintHeaps("the older C runtime's heap", {reinterpret_cast<HANDLE>(_get_heap_handle())});
    PrintHeaps("the system runtime's heap", {SystemRuntimeHeap()});
    PrintHeaps("the process heap", {GetProcessHeap()});
    // Includes the heaps listed above, so the lines are not to be added up.
    PrintHeaps("all heaps", Heaps());
    PrintStacks(std::move(stacks));
    return space.InUse() / kMegabyte;
}

double ViewOpenRatio()
{
    constexpr int kOpenings = 5;
    Bench bench;
    const rig::Device& device = bench.AddConnected();
    std::map<int, std::vector<double>> opening;
    std::map<int, std::vector<double>> bare;
    for (int round = 0; round < kOpenings; ++round) {
        // A view is built once for each control.
        rig::Engineer engineer(device, rig::kOnlineFunction);
        engineer.AwaitDashboard();
        for (const int id : engineer.ViewIds()) {
            opening[id].push_back(TimeOf([&] {
                rig::SelectView(engineer.Window(), id);
                Repaint(engineer.View());
            }));
            // Work that the view still has to do would otherwise run into the timing of the bare
            // dialog.
            engineer.Settle();

            const win::WindowHandle view = engineer.View();
            // Declared outside the timed work, so that building and painting the dialog count, but
            // not its destruction.
            std::optional<BareDialog> dialog;
            // The labels are counted before the dialog becomes a child of the view, so it does not
            // count itself.
            bare[id].push_back(
                TimeOf([&] { Repaint(dialog.emplace(view, view.ClientBox(), CountDescendants(view)).Hwnd()); }));
        }
    }
    // Picks the view with the longest median time, not the one with the highest ratio, and
    // compares it with the bare dialog of its own size and number of controls.
    const int slowest =
        std::ranges::max_element(opening, {}, [](const auto& view) { return Median(view.second); })->first;
    return Ratio("view " + std::to_string(slowest), Median(opening[slowest]), "a bare dialog", Median(bare[slowest]));
}

double IdleProcessorPercent()
{
    const auto pollFor = [](std::chrono::milliseconds time) {
        // Not PumpUntil, which looks at its condition 200 times a second.
        for (const ULONGLONG end = GetTickCount64() + time.count(); GetTickCount64() < end; rig::PumpWaiting()) {
            // Sleeps until a message arrives, so the end is noticed only at the next one.
            // Something, such as a window's timer, has to keep sending them.
            WaitMessage();
        }
    };
    const auto shareOfACore = [&](const std::function<void()>& beforeEach) {
        std::vector<double> shares;
        for (int run = 0; run < 5; ++run) {
            beforeEach();
            const double before = ProcessorTime();
            // The real duration is the divisor, because the wait can overrun. 250 ms of processor
            // time in 5,000 ms give 5; several busy threads together can pass 100.
            const double elapsed = TimeOf([&] { pollFor(5s); });
            shares.push_back(100 * (ProcessorTime() - before) / elapsed);
        }
        return Median(std::move(shares));
    };

    double share = 0;
    {
        Bench bench;
        const rig::FunctionWindow window(bench.AddConnected(), rig::kOnlineFunction);
        // Lets the work of opening the window die down before the first sample.
        pollFor(10s);
        const std::map<DWORD, ThreadUse> before = ThreadUses();
        share = shareOfACore([&] { bench.ForgetHistory(); });
        // The journals are cleared before each run, so the requests are those of the last 5 s,
        // while the times of the threads cover all five runs.
        std::fprintf(stderr, "   %d requests in 5 s; processor time of each thread, by where it began:",
                     static_cast<int>(bench.bus->Requests().Count()));
        for (const auto& [id, use] : ThreadUses()) {
            const auto old = before.find(id);
            // A thread that started in the meantime counts from zero.
            std::fprintf(stderr, " %s %.0f ms,", use.module.c_str(),
                         use.time - (old != before.end() ? old->second.time : 0));
        }
        std::fputs("\n", stderr);
    }
    std::fprintf(stderr, "   processor time of a call through the table: %.2f ms\n", MeasureTableCall().processorTime);
    // What Wine itself takes for a window that wakes as often and does nothing.
    win::Dialog bare(Theme::DialogLook());
    bare.Create(nullptr, {0, 0, 900, 600}, WS_POPUP | WS_VISIBLE);
    bare.StartTimer(1, kDashboardPeriod);
    std::fprintf(stderr, "   a bare window with a timer of the same period: %.2f %%\n", shareOfACore([] {}));
    return share;
}

// The points differ by a factor of 100, so a ratio near 100 would mean that painting costs in
// proportion to them.
double PlotRatio()
{
    return Ratio("100,000 points", TimeOfPlot(100'000), "1,000 points", TimeOfPlot(1'000));
}
