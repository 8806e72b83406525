#include "rig/common/Servers.h"
#include "tests/support/TimeLimit.h"
#include "tests/system/core/CoreTest.h"

namespace {

using namespace std::chrono_literals;

/// The stations that one PROFIBUS master addresses, 0 to 125.
constexpr int kFullBus = 126;

class FullBus : public CoreTest {
protected:
    /// Reads parameter 10, which the actuator keeps as a float in record 10.
    static double ReadTen(const rig::Device& device)
    {
        EXPECT_TRUE(Read(device, L"10"));
        Settle(device);
        return std::stod(device.Describe(ViewType::Online, 10).Value());
    }

    static std::size_t ThreadsOfTheDtms()
    {
        const HMODULE dtm = GetModuleHandleW(std::wstring(rig::kDtmServer).c_str());
        return static_cast<std::size_t>(std::ranges::count(rig::ProcessThreads(), dtm, &rig::ProcessThread::origin));
    }
};

TEST_F(FullBus, ServesDeviceAfterDeviceForAsLongAsTheFrameRuns)
{
    SetTimeLimit(8min);
    // An engineer who opens a device, reads it and closes it again all day.
    constexpr int kDevices = 200;
    for (int number = 1; number <= kDevices; ++number) {
        rig::Device device(frame, L"ST" + std::to_wstring(number));
        device.InitNew();
        device.Config();
        ASSERT_TRUE(device.SetTagAndAddress(L"FV-101", L"17"));
        device.SetCommunication(bus.Get());
        actuator.Set(10, rig::F32(static_cast<float>(number)));
        ASSERT_EQ(ReadTen(device), number) << "device " << number;
        device.Close();
    }
    EXPECT_EQ(bus->OpenConnections(), 0u);
}

TEST_F(FullBus, ServesAStationAtEveryAddressAtOnce)
{
    SetTimeLimit(5min);
    std::vector<rig::Device*> devices;
    for (int address = 0; address < kFullBus; ++address) {
        rig::Device& device = Start(Stage::Configured);
        ASSERT_TRUE(device.SetTagAndAddress(L"FV-" + std::to_wstring(address), std::to_wstring(address)));
        device.SetCommunication(bus.Get());
        devices.push_back(&device);
    }
    // Until they work or a control looks at them, the DTMs have no thread of their own: the sinks share one.
    EXPECT_LE(ThreadsOfTheDtms(), 1u);
    // Online in turn. The frame's thread answers a burst of connects one after the other, and each answer calls back
    // into the frame: under load the last ones would come after the DTMs' time for a connect, and those DTMs would
    // show the value that they start with.
    for (const rig::Device* device : devices) {
        EXPECT_TRUE(Read(*device, L"10"));
        Settle(*device);
    }
    for (int address = 0; address < kFullBus; ++address) {
        bus->StationAt(address).Set(10, rig::F32(static_cast<float>(address)));
    }
    // All of them at the same moment, as the timers of a frame's views fire them, each from its own station.
    for (const rig::Device* device : devices) {
        EXPECT_TRUE(Read(*device, L"10"));
    }
    for (int address = 0; address < kFullBus; ++address) {
        Settle(*devices[address]);
        EXPECT_EQ(std::stod(devices[address]->Describe(ViewType::Online, 10).Value()), address)
            << "station " << address;
    }
    EXPECT_EQ(bus->OpenConnections(), static_cast<std::size_t>(kFullBus));
}

} // namespace
