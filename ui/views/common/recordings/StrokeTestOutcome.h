#pragma once

// How a partial stroke test stands. The numbers are the actuator's, and those in files.

enum class StrokeStatus { NotStarted, InProgress, Completed, Stopped };

/// `Stopped` is ours: the actuator has no result for a test that the user has ended.
enum class StrokeResult { None = 0, Passed = 2, Failed = 3, Stopped = 4 };

struct StrokeOutcome {
    StrokeStatus status = StrokeStatus::NotStarted;
    StrokeResult result = StrokeResult::None;

    bool operator==(const StrokeOutcome&) const = default;
};
