#include "ui/views/common/fields/BitEdits.h"

#include <gtest/gtest.h>

namespace {

struct Edit {
    std::uint32_t shown;
    std::uint32_t checked;
    std::uint32_t now;
    std::uint32_t written;
};

TEST(BitEditsTest, WritesTheValueOfNowWithOnlyTheBitsThatTheUserChanged)
{
    constexpr std::uint32_t kBoxed = 0x80FF;
    constexpr Edit kEdits[] = {
        // Nothing changed: all is another master's.
        {0x0100, 0x0000, 0x0102, 0x0102},
        {0x8001, 0x8001, 0x0000, 0x0000},
        // A box ticked and one cleared, among bits that were set and cleared elsewhere.
        {0x0000, 0x8008, 0x0102, 0x810A},
        {0x800A, 0x0002, 0x810E, 0x0106},
        // A box ticked where another master has set the same bit.
        {0x0000, 0x0001, 0x0001, 0x0001},
        // Bits without a box are never the boxes'.
        {0x0000, 0x0100, 0x0000, 0x0000},
    };
    for (const Edit& edit : kEdits) {
        CBitEdits edits;
        edits.Shown(edit.shown);
        EXPECT_EQ(edits.Over(edit.now, edit.checked, kBoxed), edit.written)
            << std::hex << "shown " << edit.shown << ", checked " << edit.checked;
    }
}

} // namespace
