/*
 * Accepts a text only when its three tables, walked from one length word to the next, end exactly
 * at its end.
 */
#include "dtm/Profibus/bmcp/BMCPPart4.h"

#include "dtm/Profibus/bmcp/BMCPText.h"
#include "dtm/foundation/errors/Location.h"

bool CBMCPPart4::IsValidBMCP(std::wstring_view text) const
{
    if (text.empty()) {
        return false;
    }
    constexpr int kTableCount = 3;
    std::size_t end = 0;
    for (int table = 0; table < kTableCount; ++table) {
        // Three empty tables give 2 + 2 + 2 = 6.
        end += Bmcp::WordAt(text, end);
    }
    if (end != Bmcp::ByteCount(text)) {
        Bmcp::LogUpdate(Here(), L"Part 4 not valid!");
        return false;
    }
    return true;
}
