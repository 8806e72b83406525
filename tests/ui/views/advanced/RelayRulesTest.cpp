/*
 * Pins down which relay functions exist for which actuator type and how the two ends of a relay's
 * range limit one another. The first test scans function numbers 1 to 50 and compares the gaps
 * with a table, the second runs ranges through the accepted and the checked values.
 */
#include "ui/views/advanced/relays/RelayRules.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using Functions = std::vector<Relay::Function>;

// Collects in ascending order, which std::ranges::includes below relies on, since it needs sorted
// input.
Functions Missing(bool (*has)(ActuatorType, Relay::Function), std::uint8_t typeCode)
{
    Functions missing;
    for (Relay::Function function = 1; function <= 50; ++function) {
        if (!has({typeCode}, function)) {
            missing.push_back(function);
        }
    }
    return missing;
}

TEST(RelayRules, EachKindOfActuatorHasItsOwnFunctions)
{
    const struct {
        std::vector<std::uint8_t> typeCodes;
        Functions notShown;
        Functions notOffered;
    } cases[] = {
        {{98, 146, 178, 194}, {34, 35, 36, 37, 38, 39, 40}, {33, 34, 35, 36, 37, 38, 39, 40}},
        {{6, 11}, {44, 45, 46, 47, 48, 49, 50}, {43, 44, 45, 46, 47, 48, 49, 50}},
        {{9, 12}, {33, 34, 35, 36, 37, 38, 39, 40, 50}, {33, 34, 35, 36, 37, 38, 39, 40, 49, 50}},
        {{7}, {}, {}},
    };
    for (const auto& expected : cases) {
        for (const std::uint8_t typeCode : expected.typeCodes) {
            // The unary plus promotes the code to int, so a failure prints a number and not a
            // character.
            EXPECT_EQ(Missing(Relay::IsShown, typeCode), expected.notShown) << +typeCode;
            EXPECT_EQ(Missing(Relay::IsOffered, typeCode), expected.notOffered) << +typeCode;
            // What the user chooses must show when it is read back.
            EXPECT_TRUE(std::ranges::includes(Missing(Relay::IsOffered, typeCode), Missing(Relay::IsShown, typeCode)))
                << +typeCode;
        }
    }
}

TEST(RelayRules, TheEndsOfARangeKeepTheirOrder)
{
    using Pair = std::pair<double, double>;
    // Function 47 wants start at or below stop, 48 the reverse. For 47 with 80 and 60 the accepted
    // ends are 60 and 80, while the checked range lowers the larger end and gives 60 and 60.
    // Accepted ends stay within 0 to 100; the checked range limits start to that as well but
    // leaves a stop of 150 or -5 alone.
    const struct {
        Relay::Range range;
        Pair accepted;
        Pair checked;
    } cases[] = {
        {{47, 30, 70}, {30, 70}, {30, 70}}, {{47, 80, 60}, {60, 80}, {60, 60}},  {{48, 70, 30}, {70, 30}, {70, 30}},
        {{48, 20, 40}, {40, 20}, {20, 20}}, {{47, -5, 150}, {0, 100}, {0, 150}}, {{48, 150, -5}, {100, 0}, {100, -5}},
    };
    for (const auto& [range, accepted, checked] : cases) {
        EXPECT_EQ(Pair(range.AcceptedStart(), range.AcceptedStop()), accepted);
        EXPECT_EQ(Pair(range.Checked().start, range.Checked().stop), checked);
    }
}

} // namespace
