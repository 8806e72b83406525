#include "tests/system/core/CoreTest.h"

namespace {

using Settlers = CoreTest;

// Each window of a device settles it with a settler of its own, and each hears the others' markers.
TEST_F(Settlers, OfOneDeviceEachAwaitTheirOwnMarkerWhenTheySettleInTurns)
{
    rig::Device& device = Start(Stage::Running);
    rig::Journal<rig::Notification>& heard = Listen(device).Notifications();
    rig::Settler first(device);
    rig::Settler second(device);
    for (int turn = 0; turn < 20; ++turn) {
        Ask(device.Dtm(), &IDTMBaseServices::SetItem, L"RegisterDTM", L"");
        (turn % 2 == 0 ? first : second).Settle();
        ASSERT_EQ(heard.Count("60"), 1U) << "turn " << turn << ":" << heard.Listing();
        heard.Clear();
    }
}

} // namespace
