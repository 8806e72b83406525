#pragma once

#include <optional>
#include <string>

#include <windows.h>

namespace com {

/// The registry form: upper case, in braces.
std::wstring GuidText(REFGUID guid);
/// The same without the braces.
std::wstring BareGuidText(REFGUID guid);
/// Reads the registry form, in either case.
std::optional<GUID> ParseGuid(const std::wstring& text);
GUID NewGuid();

} // namespace com
