#pragma once

/// The pictures that both user interfaces carry; Resources.rc has them under these numbers.
namespace Resource {

inline constexpr int kToolboxBitmap = 102;
inline constexpr int kHelpIcon = 205;

inline constexpr int kBackBitmap = 204;

// The NAMUR NE 107 symbols, and what stands in their place while a signal is off.
inline constexpr int kFailureBitmap = 206;
inline constexpr int kFunctionCheckBitmap = 207;
inline constexpr int kMaintenanceBitmap = 208;
inline constexpr int kOutOfSpecificationBitmap = 210;
inline constexpr int kBlankBitmap = 213;

// The same symbols for a row of a list, with those for a condition that is absent and for one that is not known.
inline constexpr int kSmallNormalBitmap = 548;
inline constexpr int kSmallUnknownBitmap = 549;
inline constexpr int kSmallMaintenanceBitmap = 550;
inline constexpr int kSmallOutOfSpecificationBitmap = 552;
inline constexpr int kSmallFailureBitmap = 553;
inline constexpr int kSmallFunctionCheckBitmap = 556;

} // namespace Resource
