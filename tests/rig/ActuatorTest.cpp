/*
 * Reads and writes records of a simulated actuator as hexadecimal text and checks how it moves,
 * reports faults and serves diagnostics. A bare number addresses slot 1, and a pair gives slot and
 * index. Each test starts with a fresh actuator and moves the simulated time on with Advance
 * instead of waiting.
 */
#include "rig/actuator/Actuator.h"

#include <gmock/gmock.h>

using namespace rig;
using namespace std::chrono_literals;
using testing::ElementsAre;

namespace {

class SimulatedActuator : public testing::Test {
protected:
    std::string Read(Address address) { return ToHex(actuator.ReadFromBus(address).value()); }
    // The assertion leaves only this helper: a refused write marks the test as failed, and the
    // test runs on.
    void Write(Address address, std::string_view data) { ASSERT_TRUE(actuator.WriteFromBus(address, Hex(data))); }

    Actuator actuator;
};

TEST_F(SimulatedActuator, RecordsHaveTheLengthsOfTheDevice)
{
    const std::pair<Address, std::size_t> lengths[] = {{33, 80}, {35, 65},  {44, 6},   {56, 60},      {65, 24},
                                                       {72, 32}, {73, 61},  {74, 57},  {77, 14},      {79, 7},
                                                       {84, 32}, {96, 200}, {101, 24}, {{0, 255}, 68}};
    for (const auto& [address, length] : lengths) {
        EXPECT_EQ(actuator.Get(address).size(), length) << address.Text();
    }
    // Covers the gap from 88 to 93 and the indexes 0 and 102, just outside the range.
    for (int index = 0; index <= 102; ++index) {
        const bool readable = (index >= 1 && index <= 87) || (index >= 94 && index <= 101);
        EXPECT_EQ(actuator.ReadFromBus(index).has_value(), readable) << index;
    }

    actuator.SetTypeCode(146);
    // Two digits make a byte: 36 digits are the 16 bytes of padded text, then 01 and the type
    // code, 146 = 0x92.
    EXPECT_EQ(Read(33).substr(0, 36), ToHex(Ascii("Dravelton Corp. ", 16)) + "0192");
    EXPECT_EQ(actuator.Get(72).size(), 60u);
}

TEST_F(SimulatedActuator, KeepsSoundWritesOnly)
{
    Write(10, "40A00000");
    EXPECT_FALSE(actuator.WriteFromBus(10, Hex("40A0")));
    // The length is right, but this record cannot be written over the bus. Set can still change
    // it.
    EXPECT_FALSE(actuator.WriteFromBus(24, Hex("0001")));
    Write({0, 255}, "0800FDE8");

    EXPECT_EQ(Read(10), "40A00000");
    EXPECT_EQ(actuator.Get({0, 255}).size(), 68u);
    // Refused writes are not in the log.
    EXPECT_THAT(actuator.Writes().Texts(), ElementsAre("10 40A00000", "0/255 0800FDE8"));
}

TEST_F(SimulatedActuator, FollowsASetpointAtItsStrokeTime)
{
    Write(21, "004B");
    EXPECT_EQ(Read(24), "0028");

    // Steps that are each too small to show in the record still add up.
    for (int step = 0; step < 40; ++step) {
        actuator.Advance(50ms);
    }
    // 40 steps of 50 ms are 2 s, in which the position goes from 0x28 = 40 to 0x32 = 50. That is
    // 0.25 a step on average, so rounding at each step would lose the movement.
    EXPECT_EQ(Read(24), "0032");
    EXPECT_EQ(Read(26), "2024");
    EXPECT_NE(Read(25), "0000");

    actuator.Advance(1min);
    EXPECT_EQ(Read(24) + Read(25) + Read(26) + Read(80), ToHex(Hex("004B 0000 0030 00000000")));
    EXPECT_EQ(actuator.Number(field::kOpenContactorOperations), 4903u);
    EXPECT_EQ(Read(79), "0E0B07E7160E16");
}

TEST_F(SimulatedActuator, ObeysCommandsByControlModeKnobAndEsd)
{
    // A simulated minute lets the movement end before the records are read.
    const auto after = [&](std::string_view command) {
        Write(22, command);
        actuator.Advance(1min);
        return Read(24) + ' ' + Read(26);
    };
    actuator.Set(3, U8(2));
    actuator.Set(24, U16(2048));
    EXPECT_EQ(after("0003"), "0800 0030");

    Write(9, "0000");
    EXPECT_EQ(after("0003"), "0FFF 0021");
    // The cases build on each other: 0005 drives the position to 0, and 0003 then has no effect
    // until 0004 has changed the state.
    EXPECT_EQ(after("0005"), "0000 0222");
    EXPECT_EQ(after("0003"), "0000 0222");
    EXPECT_EQ(after("0004"), "0000 0022");
    actuator.SetKnob(status::kKnobInLocal);
    EXPECT_EQ(after("0003"), "0000 0042");
}

TEST_F(SimulatedActuator, FaultsAndNamurWordsShowInTheirSummaries)
{
    actuator.SetFaults(0x0004);
    // 0x000C keeps 0x0004 and adds 0x0008, so 0008 is the later fault and stands first in record
    // 56.
    actuator.SetFaults(0x000C);
    EXPECT_EQ(Read(81) + ' ' + Read(82), "02 0008");
    EXPECT_EQ(Read(56).substr(0, 24), ToHex(Hex("6553F100 0008 6553F100 0004")));

    actuator.SetNamur(NamurSignal::OutOfSpecification, 0x04);
    EXPECT_EQ(Read(19) + ' ' + Read(16), "00000004 08");
    Write(14, "000001FB");
    EXPECT_EQ(Read(16), "01");
}

TEST_F(SimulatedActuator, DiagnosticsAreBusyRepeatedOrReady)
{
    Diagnostics& channel = actuator.DiagnosticsChannel();
    channel.Serve(401, [](int selector) { return Join({Bytes(199), U16(0xA000 + selector)}); });
    channel.Stall(Diagnostics::State::Busy);
    channel.Stall(Diagnostics::State::Repeat);

    // 0x3191 holds selector 3 and number 0x191 = 401. The repeat status stays until the request is
    // written again.
    Write(88, "3191");
    EXPECT_EQ(Read(94), "1191");
    EXPECT_EQ(Read(94), "3191");
    EXPECT_EQ(Read(94), "3191");
    Write(88, "3191");
    EXPECT_EQ(Read(94), "2191");
    // The answer has 199 + 2 = 201 bytes, 0x00C9. Record 96 holds 200, so 0xA003 is split: A0 ends
    // record 96 and 03 begins record 97.
    EXPECT_EQ(Read(95) + ' ' + Read(96).substr(396) + Read(97).substr(0, 4), "00C9 00A00300");

    Write(88, "24B3");
    EXPECT_EQ(Read(94), "24B3");
    EXPECT_EQ(Read(95) + ' ' + Read(96).substr(0, 8), "03F2 00120001");

    // A status that shows the request word leaves the request on, whatever that word says.
    channel.Echo(2);
    Write(88, "3191");
    EXPECT_EQ(Read(94), "3191");
    EXPECT_EQ(Read(94), "3191");
    EXPECT_EQ(Read(94), "2191");
}

} // namespace
