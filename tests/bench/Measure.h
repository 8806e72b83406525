#pragma once

#include <functional>
#include <vector>

/// How long the work takes, in milliseconds.
double TimeOf(const std::function<void()>& work);

double Median(std::vector<double> samples);
double MedianTimeOf(int runs, const std::function<void()>& work);

/// The resident memory of the process, in bytes.
double MemoryInUse();
/// The processor time that the process has used, in milliseconds.
double ProcessorTime();

// The figures. Beside each stands on the standard error what it was made of.
double ReadRatio();
double DescribeRatio();
double ScaleRatio();
double InstanceMegabytes();
double LeakKilobytes();
double ViewOpenRatio();
double IdleProcessorPercent();
double PlotRatio();
