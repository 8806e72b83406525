#pragma once

#include <string_view>

// The FDT bus categories, as documents write them: without braces.
constexpr std::wstring_view kProfibusDpV0Protocol = L"036D1497-387B-11D4-86E1-00E0987270B9";
constexpr std::wstring_view kHartProtocol = L"036D1498-387B-11D4-86E1-00E0987270B9";
constexpr std::wstring_view kProfibusDpV1Protocol = L"036D1499-387B-11D4-86E1-00E0987270B9";

constexpr std::wstring_view kProfibusDpV0ProtocolName = L"Profibus DP/V0";
constexpr std::wstring_view kProfibusDpV1ProtocolName = L"Profibus DP/V1";
