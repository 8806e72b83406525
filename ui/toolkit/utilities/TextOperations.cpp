#include "ui/toolkit/utilities/TextOperations.h"

std::wstring Mid(std::wstring_view whole, size_t start, size_t count)
{
    const bool fits = start <= whole.size() && count <= whole.size() - start;
    return fits ? std::wstring(whole.substr(start, count)) : std::wstring();
}

std::wstring JoinWithSeparator(std::wstring_view first, std::wstring_view second, std::wstring_view separator)
{
    if (first.ends_with(separator)) {
        first.remove_suffix(separator.size());
    }
    if (second.starts_with(separator)) {
        second.remove_prefix(separator.size());
    }
    return std::wstring(first).append(separator).append(second);
}
