#pragma once

/// The views of the offline user interface. The help files know them by the same numbers.
namespace OfflineViewId {

inline constexpr int kRoot = 1000;

inline constexpr int kConfiguration = 400;
inline constexpr int kActuator = 401;
inline constexpr int kEsdSettings = 402;
inline constexpr int kUnits = 403;
inline constexpr int kValve = 404;

inline constexpr int kDiagnostics = 300;
inline constexpr int kTravelHistogram = 301;
inline constexpr int kPartialStrokeTest = 302;
inline constexpr int kDataLogger = 303;

// The navigation tree does not lead to these two.
inline constexpr int kTuning = 45;
inline constexpr int kTest = 50;

} // namespace OfflineViewId
