#pragma once

#include <cstdint>
#include <string>

/// Shows the topic of a context id in a compiled help file. True when a help window opened.
bool ShowHtmlHelpContext(const std::wstring& helpFile, std::uint16_t contextId);
