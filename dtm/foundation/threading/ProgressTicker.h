#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string_view>

/// Where a CProgressTicker reports, from its own thread.
class IProgressSink {
public:
    virtual ~IProgressSink() = default;
    virtual void SignalProgress(std::wstring_view text, std::int16_t percent, bool show) = 0;
};

/// Told when a timed run has lasted its duration.
class IProgressCompletion {
public:
    virtual ~IProgressCompletion() = default;
    virtual void OnProgressCompleted() = 0;
};

/// Keeps the frame's progress bar moving during work that cannot tell how far it is.
/// Every run begins with 0 percent and ends with 100 percent, not shown.
class CProgressTicker {
public:
    enum class State { TimedRun, SteppedRun, NotInitialized, Idle };

    static std::unique_ptr<CProgressTicker> Create();

    virtual ~CProgressTicker() = default;

    virtual bool Initialize(IProgressSink* sink, IProgressCompletion* completion = nullptr, bool show = true) = 0;
    virtual void Terminate() = 0;

    /// Rises by the step at each interval, and starts again after 100. False while another run goes on.
    virtual bool RunProgress(std::chrono::milliseconds interval, std::int16_t percentStep, std::wstring_view text) = 0;
    /// Reports the share of the duration that has passed. False while another run goes on.
    virtual bool RunProgress(std::chrono::milliseconds interval, std::chrono::milliseconds duration,
                             std::wstring_view text) = 0;

    /// Ends the run and waits for its last report. Without a run it cuts the next one short.
    virtual State Stop(bool pumpMessages) = 0;
    virtual State GetState() const = 0;
};
