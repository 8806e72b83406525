#pragma once

#include <string>
#include <string_view>

// What cannot be converted becomes a replacement character.
namespace text {

std::string ToUtf8(std::wstring_view text);
std::wstring FromUtf8(std::string_view bytes);

/// The system's ANSI code page.
std::string ToAnsi(std::wstring_view text);
std::wstring FromAnsi(std::string_view bytes);

} // namespace text
