#pragma once

#include <string>

class CLogger;

/// The configuration of the log that the DTM keeps in the folder: every exchange, at the trace level, in the ring of
/// files that Product names.
std::wstring BuildLogConfiguration(std::wstring_view logDirectory);

/// The user's own folder for the log, under %LOCALAPPDATA%; empty when the system knows none.
std::wstring GetUserLogDirectory();

/// Keeps the log in the DTM's folder. Where a frame run by a standard user may not make files there, as under
/// Program Files, the log goes to the user's folder instead, which is made for it; nothing else would be found.
bool ConfigureProductLog(CLogger& logger, std::wstring_view dtmDirectory, std::wstring_view userDirectory);
