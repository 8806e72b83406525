#pragma once

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <windows.h>

/// How long the work takes, in milliseconds.
double TimeOf(const std::function<void()>& work);

double Median(std::vector<double> samples);
double MedianTimeOf(int runs, const std::function<void()>& work);

/// The resident memory of the process, in bytes.
double MemoryInUse();
/// The processor time that the process has used, in milliseconds.
double ProcessorTime();

/// One thread of the process: the file name of the module in which it began, and the processor time that it has
/// used, in milliseconds.
struct ThreadUse {
    std::string module;
    double time = 0;
};
std::map<DWORD, ThreadUse> ThreadUses();

/// What a heap takes of the address space, in bytes.
struct HeapSpace {
    /// Its blocks in use, without their headers.
    double inUse = 0;
    /// What else is committed: free blocks and the blocks' headers.
    double spare = 0;
    /// Its room to grow, reserved and not yet committed.
    double uncommitted = 0;
};
HeapSpace SpaceOf(HANDLE heap);
/// Where Wine's own libraries, MSXML among them, allocate.
HANDLE SystemRuntimeHeap();
/// From here on, counts the blocks that our servers allocate in the process heap, at the cost of a call for each block.
/// The figures of memory call it before their first instance; the figures of time do not.
void CountServerBlocks();
/// In bytes; 0 while nothing is counted.
double ServerBlocksInUse();
/// Every heap of the process, the runtimes' and the process heap among them.
std::vector<HANDLE> Heaps();

/// Where the memory of the process is, in bytes, to tell what grows with our objects from what grows inside Wine.
struct Census {
    /// Our servers' blocks in the process heap, and what is in use in the heap of the older C runtime, from which the
    /// rig and the C functions of our servers allocate.
    double ownHeap = 0;
    /// In use in the heap of the runtime of the system's own libraries, MSXML's nodes among them.
    double systemHeap = 0;
    /// In use in the process heap besides our servers' blocks: BSTRs, global memory blocks, COM's and the windows'.
    double processHeap = 0;
    /// In use in every other heap of the process.
    double otherHeaps = 0;
    std::set<DWORD> threads;
    int windows = 0;

    double Heaps() const { return ownHeap + systemHeap + processHeap + otherHeaps; }
};
Census TakeCensus();
/// A census taken once the process has the same threads and as many top-level windows as at `earlier`, so that what
/// a thread or a window holds is not counted as grown. Throws when that does not come.
Census CensusWhenAlike(const Census& earlier);
/// Prints on the standard error what has grown from one census to the other, for each of `count`.
void PrintGrowth(const Census& before, const Census& after, int count);
/// The resident memory of one more thread that waits in an apartment of its own, in bytes.
double MemoryOfAThread();

/// The address space of the process, in bytes, by what holds it.
struct AddressSpace {
    /// The images of modules, with their reserved parts.
    double images = 0;
    /// Views of files and sections, with their reserved parts.
    double mapped = 0;
    /// Private memory that is committed: heaps, stacks, the threads' own blocks.
    double committed = 0;
    /// The reserved parts of private allocations that are partly committed: the room of heaps and stacks to grow.
    double held = 0;
    /// Private allocations that are only reserved, most of them Wine's own spare room: not in use.
    double reserved = 0;

    /// What the process holds of its address space: images and views whole, and every private allocation of which a
    /// page is committed, with its room to grow, which nobody else can have. Allocations that are only reserved are
    /// left out: under Wine nearly all of the free address space shows as reserved.
    double InUse() const { return images + mapped + committed + held; }
};
AddressSpace WalkAddressSpace();

/// The stack of one thread, in bytes.
struct ThreadStack {
    DWORD thread = 0;
    /// The whole stack, as reserved when the thread began.
    double reserved = 0;
    /// What of it is committed, and so counts as in use.
    double committed = 0;
    /// From its top to the deepest byte ever written.
    double deepest = 0;
};
/// The stacks of the threads of the process, as far as they can be read.
std::vector<ThreadStack> ThreadStacks();

// The figures. Beside each stands on the standard error what it was made of.
double ReadRatio();
double DescribeRatio();
double ScaleRatio();
double InstanceMegabytes();
double LeakKilobytes();
double ViewOpenRatio();
double IdleProcessorPercent();
double PlotRatio();
double FullBusMegabytes();
double LogRecordsPerSecond();
