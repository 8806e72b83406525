#pragma once

#include <cstdint>
#include <string>

#include <windows.h>

/// Shows the topic of a context id in a compiled help file. The help window, or null when nothing was shown.
HWND ShowHtmlHelpContext(const std::wstring& helpFile, std::uint16_t contextId);
