#pragma once

#include <functional>
#include <map>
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

/// Where the memory of the process is, in bytes, to tell what grows with our objects from what grows inside Wine.
struct Census {
    /// In use in the heap of the C runtime from which our libraries and the rig allocate.
    double ownHeap = 0;
    /// In use in the heap of the runtime of the system's own libraries, MSXML's nodes among them.
    double systemHeap = 0;
    double processHeap = 0;
    int threads = 0;
    int windows = 0;
};
Census TakeCensus();
/// Prints on the standard error what has grown from one census to the other, for each of `count`.
void PrintGrowth(const Census& before, const Census& after, int count);
/// The resident memory of one more thread that waits in an apartment of its own, in bytes.
double MemoryOfAThread();

// The figures. Beside each stands on the standard error what it was made of.
double ReadRatio();
double DescribeRatio();
double ScaleRatio();
double InstanceMegabytes();
double LeakKilobytes();
double ViewOpenRatio();
double IdleProcessorPercent();
double PlotRatio();
