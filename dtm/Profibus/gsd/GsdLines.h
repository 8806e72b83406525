#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Gsd {

/// The statements of a GSD text: without comments and empty lines, with continued lines joined, and with no white
/// space around the first "=". A statement that the end of the text leaves unfinished is dropped.
std::vector<std::wstring> LogicalLines(std::wstring_view text);

} // namespace Gsd
