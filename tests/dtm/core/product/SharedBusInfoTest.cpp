#include "dtm/core/product/SharedBusInfo.h"
#include "platform/thread/Event.h"

#include <gmock/gmock.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

TEST(SharedBusInfo, ALateListenerIsNotLeftWithAnOlderStateThanTheNewest)
{
    // Without an address every change is told, also a publish that only resets the modified flag. The first is held
    // in its listener until the second change, a new address, has been made.
    // Win32 events: the standard library's semaphores of this toolchain can miss a release on Windows, and then wait
    // for ever.
    const Threading::CEvent firstIsTold(Threading::kAutoReset);
    const Threading::CEvent firstMayGoOn(Threading::kAutoReset);
    std::atomic<int> told = 0;
    std::vector<std::optional<std::uint8_t>> heard;
    CSharedBusInfo info([&](const CMasterSlaveBusInfo& bus) {
        if (told++ == 0) {
            firstIsTold.Set();
            firstMayGoOn.Wait();
        }
        heard.push_back(bus.FindSlaveAddress());
    });

    std::thread publish([&] { info.ResetModified(); });
    firstIsTold.Wait();
    const Threading::CEvent changed(Threading::kAutoReset);
    std::thread frame([&] {
        info.Update([&](CMasterSlaveBusInfo& bus) {
            bus.SetBusAddress(22);
            changed.Set();
        });
    });
    changed.Wait();
    firstMayGoOn.Set();
    publish.join();
    frame.join();

    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard.back(), std::optional<std::uint8_t>(22));
}

} // namespace
