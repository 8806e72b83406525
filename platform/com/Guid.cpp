/*
 * Converts GUIDs to and from their registry text and creates new ones.
 */
#include "platform/com/Guid.h"

#include "platform/com/Error.h"

#include <array>

namespace com {

std::wstring GuidText(REFGUID guid)
{
    // 39 characters, terminator included, which is what `StringFromGUID2` needs.
    std::array<wchar_t, sizeof "{00000000-0000-0000-0000-000000000000}"> text{};
    StringFromGUID2(guid, text.data(), static_cast<int>(text.size()));
    return text.data();
}

std::wstring BareGuidText(REFGUID guid)
{
    const std::wstring text = GuidText(guid);
    // Drops the first and last character, leaving 36 of 38.
    return text.substr(1, text.size() - 2);
}

std::optional<GUID> ParseGuid(const std::wstring& text)
{
    GUID guid{};
    if (FAILED(IIDFromString(text.c_str(), &guid))) {
        return std::nullopt;
    }
    return guid;
}

GUID NewGuid()
{
    GUID guid{};
    Check(CoCreateGuid(&guid));
    return guid;
}

} // namespace com
