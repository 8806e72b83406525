#pragma once

#include "platform/system/Win32.h"

#include <cstdint>
#include <string>

/// Shows the topic of a context id in a compiled help file. The help window, or null when nothing was shown.
HWND ShowHtmlHelpContext(const std::wstring& helpFile, std::uint16_t contextId);
