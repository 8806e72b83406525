#pragma once

#include <string>

/// The configuration of the log that the DTM keeps in its folder: every exchange, at the trace level, in the ring of
/// files that Product names.
std::wstring BuildLogConfiguration(std::wstring_view dtmDirectory);
