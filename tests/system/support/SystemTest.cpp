/*
 * Brings devices up through ordered stages, hands them to a test, and checks after the test that
 * everything was given back. Start does the staged work and Load builds on its lowest stage; both
 * keep the device in one list, and Register keeps the listeners in another, so that TearDown can
 * take down whatever a test made. The frame and the bus record calls and requests, which the
 * helpers clear or wait on to keep in step with the DTM's worker. The free functions at the end
 * read the DTM's function list and log, and make the closing checks.
 */
#include "tests/system/support/SystemTest.h"

#include "platform/com/Module.h"
#include "rig/common/Actions.h"
#include "rig/common/Servers.h"
#include "rig/frame/Documents.h"
#include "tests/support/ScratchFolder.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <sstream>

namespace {

void SetUsualTagAndAddress(const rig::Device& device)
{
    EXPECT_TRUE(device.SetTagAndAddress(L"FV-101", L"17"));
}

rig::Bytes DataSetOfAPlanningEngineer()
{
    // This device gets a frame of its own and stays out of m_devices, so neither the fixture's
    // journal nor the "ST" numbering sees it.
    rig::Device device(com::Make<rig::Frame>());
    device.InitNew();
    device.Config();
    SetUsualTagAndAddress(device);
    rig::Bytes dataSet = device.Save();
    device.Close();
    return dataSet;
}

} // namespace

SystemTest::SystemTest()
{
    rig::RegisterServers();
}

void SystemTest::TearDown()
{
    // The bus and the frame recover first, so that a reply or state a test arranged does not last
    // into the closing below. The listeners then let go before their devices close, and the counts
    // are read last.
    bus->Recover();
    frame->Recover();
    for (const auto& listener : m_listeners) {
        rig::Ask(listener, &IDtmActiveXControl::PrepareToRelease);
    }
    for (rig::Device& device : m_devices) {
        device.Close();
        EXPECT_EQ(device.Node().locks, 0) << "Locks and unlocks do not balance:" << frame->Calls().Listing();
    }
    EXPECT_EQ(bus->OpenConnections(), 0u) << bus->Requests().Listing();
    ExpectServersIdle();
    ExpectNoActionFailed();
}

rig::Device& SystemTest::Start(Stage stage, std::wstring_view userLevel)
{
    // The name is built before the element is added: with an empty list the size is 0 and the name
    // "ST1". A list also keeps the references handed out earlier valid as it grows.
    rig::Device& device = m_devices.emplace_back(frame, L"ST" + std::to_wstring(m_devices.size() + 1));
    // An observer may not set the address, and so opens a project that has one.
    const bool loads = stage >= Stage::CommunicationSet && userLevel == rig::kObserver;
    // The stages are compared by their order in the enum. An observer at Online loads a data set
    // and skips SetUsualTagAndAddress; an observer at Configured starts from InitNew like anyone
    // else.
    if (loads) {
        device.Load(DataSetOfAPlanningEngineer());
    } else if (stage >= Stage::Running) {
        // At Created neither InitNew nor Load has run, which leaves the choice to the caller.
        device.InitNew();
    }
    if (stage >= Stage::Configured) {
        device.Config(userLevel);
    }
    if (stage >= Stage::CommunicationSet) {
        if (!loads) {
            SetUsualTagAndAddress(device);
        }
        device.SetCommunication(bus.Get());
    }
    if (stage >= Stage::Online) {
        GoOnline(device);
    }
    // Messages still waiting are handled before the journals are cleared, so that their calls do
    // not turn up among those of the test.
    rig::PumpWaiting();
    frame->Calls().Clear();
    bus->Requests().Clear();
    return device;
}

rig::Device& SystemTest::Load(const rig::Bytes& dataSet, std::wstring_view userLevel)
{
    // Created stops short of InitNew, so the data set is the device's first content. The journals
    // are cleared inside Start, hence the calls made by Load and Config below remain in them.
    rig::Device& device = Start(Stage::Created);
    device.Load(dataSet);
    device.Config(userLevel);
    return device;
}

rig::Listener& SystemTest::Listen(rig::Device& device, std::wstring_view progId)
{
    const auto listener = com::Make<rig::Listener>(progId);
    Register(listener, device);
    // The reference outlives the local pointer because Register keeps another in m_listeners.
    return *listener;
}

rig::SlowListener& SystemTest::ListenSlowly(rig::Device& device)
{
    const auto listener = com::Make<rig::SlowListener>(L"Rig.SlowListener");
    Register(listener, device);
    return *listener;
}

void SystemTest::Register(const com::Ptr<rig::Listener>& listener, rig::Device& device)
{
    // The listener is added before its id is built, so the first one finds a size of 1 and becomes
    // "Listener1" without adding one.
    m_listeners.push_back(listener);
    EXPECT_TRUE(rig::Ask(listener, &IDtmActiveXControl::Init, L"Listener" + std::to_wstring(m_listeners.size()),
                         rig::FunctionCall(rig::kOnlineFunction), device.Dtm().Get()));
}

void SystemTest::HoldWorker(const rig::Device& device) const
{
    // The reply is arranged before the read is asked for, as the worker could otherwise get its
    // answer at once. Waiting for the request then makes sure that the worker has reached the bus
    // when this returns.
    bus->Answer("read 24", rig::Reply::WhenTold);
    device.Session(ViewType::Online, SessionCommand::Read, L"24");
    bus->Requests().Await("read 24");
}

void SystemTest::UnderLentLock(const rig::Device& device, const std::function<void()>& edit)
{
    EXPECT_TRUE(rig::Ask(device.Dtm(), &IDTMBaseServices::LockDataSet));
    edit();
    rig::Ask(device.Dtm(), &IDTMBaseServices::UnlockDataSet);
}

void SystemTest::ApplyOffline(const rig::Device& device, std::initializer_list<std::pair<ULONG, const wchar_t*>> values)
{
    UnderLentLock(device, [&] {
        for (const auto& [id, value] : values) {
            EXPECT_EQ(device.SetValue(ViewType::Offline, id, value), L"");
        }
        // Apply follows the last value and still runs inside the lock, so the whole set is applied
        // in one go.
        device.Session(ViewType::Offline, SessionCommand::Apply);
    });
}

void SystemTest::GoOnline(const rig::Device& device)
{
    // The first read connects. The second queues behind whatever the DTM reads of its own accord after that.
    bus->Requests().Clear();
    device.Session(ViewType::Online, SessionCommand::Read, L"157");
    bus->Requests().Await("read 61");
    device.Session(ViewType::Online, SessionCommand::Read, L"158");
    bus->Requests().Await("read 62");
}

std::wstring FunctionEnabled(const rig::Device& device, int functionId)
{
    return xml::Document::Parse(rig::Ask(device.Dtm(), &IDtm::GetFunctions, rig::OperationState()))
        .ValueAt(L"//*[@functionId='" + std::to_wstring(functionId) + L"']/Status/@enabled");
}

std::vector<std::string> LoggedRecords(std::string_view text)
{
    // Records keep their order within a file, but the directory is walked in no set order, so
    // records of different files may not be in order of time.
    std::vector<std::string> records;
    for (const auto& file : std::filesystem::directory_iterator(com::Module::Folder())) {
        const std::wstring name = file.path().filename().wstring();
        // The comparison minds case: "log1.txt" is read, "Log1.txt" is not.
        if (!name.starts_with(L"log") || !name.ends_with(L".txt")) {
            continue;
        }
        std::istringstream log(ReadBytes(file.path()));
        for (std::string record; std::getline(log, record);) {
            if (record.find(text) != std::string::npos) {
                records.push_back(record);
            }
        }
    }
    return records;
}

void ExpectNoActionFailed()
{
    EXPECT_THAT(rig::TakeActionFailures(), testing::IsEmpty()) << "What the test asked the rig to do inside a call";
}

void ExpectServersIdle()
{
    // The leftovers are asked for again only when the wait has failed, so the message shows what
    // remains at that point.
    EXPECT_TRUE(rig::PumpUntil([] { return rig::ServerLeftovers().empty(); }))
        << testing::PrintToString(rig::ServerLeftovers());
}
