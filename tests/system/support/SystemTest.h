#pragma once

#include "rig/actuator/BusMaster.h"
#include "rig/frame/Device.h"
#include "rig/frame/Listener.h"
#include "rig/frame/SlowListener.h"

#include <gtest/gtest.h>

#include <functional>
#include <list>

/// A frame and a bus with one actuator, for tests that drive the built DLLs through COM alone.
///
/// After the test every DTM is closed in the orderly way. Then its locks must balance, no connection may be open, no
/// thread of a server may be left, every server must agree to be unloaded, and no action of the test may have thrown.
class SystemTest : public testing::Test {
protected:
    /// How far a new DTM is taken.
    enum class Stage {
        Created,
        Running,
        Configured,
        CommunicationSet, ///< With the tag "FV-101" and the bus address 17.
        Online,           ///< Connected, with the actuator identified.
    };

    SystemTest();
    void TearDown() override;

    /// Makes a DTM: "ST1" first, then "ST2"... What that took is cleared from the frame's and the bus's journals.
    rig::Device& Start(Stage stage, std::wstring_view userLevel = rig::kPlanningEngineer);
    /// Makes a DTM from a saved data set, and configures it.
    rig::Device& Load(const rig::Bytes& dataSet, std::wstring_view userLevel = rig::kPlanningEngineer);
    /// Registers a control without a window, with the invoke id "Listener1", then "Listener2"...
    rig::Listener& Listen(rig::Device& device, std::wstring_view progId = rig::kOnlineControlProgId);
    /// The same for a control that can hold up the DTM's notifications to every control, under a name of its own.
    rig::SlowListener& ListenSlowly(rig::Device& device);
    /// Keeps the DTM's worker waiting for the bus, until AnswerHeld, so that further requests stay in its queue.
    void HoldWorker(const rig::Device& device) const;
    /// Sets these values in the offline set and applies them, under the data set's lock.
    /// Runs `edit` under a lock that the DTM lends, as a view of a control that registered with it makes its entries.
    static void UnderLentLock(const rig::Device& device, const std::function<void()>& edit);
    static void ApplyOffline(const rig::Device& device, std::initializer_list<std::pair<ULONG, const wchar_t*>> values);

    const com::Ptr<rig::Frame> frame = com::Make<rig::Frame>();
    const com::Ptr<rig::BusMaster> bus = com::Make<rig::BusMaster>();
    rig::Actuator& actuator = bus->Station();

private:
    void GoOnline(const rig::Device& device);
    void Register(const com::Ptr<rig::Listener>& listener, rig::Device& device);

    std::list<rig::Device> m_devices;
    std::vector<com::Ptr<rig::Listener>> m_listeners;
};

/// What the DTM says of one of its functions: "1" while it offers it, "0" while not.
std::wstring FunctionEnabled(const rig::Device& device, int functionId);
/// The records of the DTM's log, in all its files, that hold the text.
std::vector<std::string> LoggedRecords(std::string_view text);
/// Waits for the servers to fall idle, and fails the test with what is left if they do not.
void ExpectServersIdle();
/// Fails the test with what its actions inside the rig's answers have thrown, which the servers saw only as failures.
void ExpectNoActionFailed();
