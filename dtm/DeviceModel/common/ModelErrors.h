#pragma once

#include <string>
#include <string_view>

/// The language text of the key in the form that a standard exception carries.
std::string GetExceptionText(std::wstring_view key);
