#include "dtm/core/product/SharedBusInfo.h"

#include <gmock/gmock.h>

#include <atomic>
#include <semaphore>
#include <thread>
#include <vector>

namespace {

TEST(SharedBusInfo, ALateListenerIsNotLeftWithAnOlderStateThanTheNewest)
{
    // Without an address every change is told, also a publish that only resets the modified flag. The first is held
    // in its listener until the second change, a new address, has been made.
    std::binary_semaphore firstIsTold{0};
    std::binary_semaphore firstMayGoOn{0};
    std::atomic<int> told = 0;
    std::vector<std::optional<std::uint8_t>> heard;
    CSharedBusInfo info([&](const CMasterSlaveBusInfo& bus) {
        if (told++ == 0) {
            firstIsTold.release();
            firstMayGoOn.acquire();
        }
        heard.push_back(bus.FindSlaveAddress());
    });

    std::thread publish([&] { info.ResetModified(); });
    firstIsTold.acquire();
    std::binary_semaphore changed{0};
    std::thread frame([&] {
        info.Update([&](CMasterSlaveBusInfo& bus) {
            bus.SetBusAddress(22);
            changed.release();
        });
    });
    changed.acquire();
    firstMayGoOn.release();
    publish.join();
    frame.join();

    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard.back(), std::optional<std::uint8_t>(22));
}

} // namespace
