/*
 * Takes DTMs through set-up, communication, release and deletion, in the proper order and out of
 * it, and checks what the frame and the bus get to see. The earlier tests take their devices from
 * the fixture's Start. Several later ones make a rig::Device of their own, ready it with
 * GiveCommunication and let it go in the middle of its work, by leaving its scope or by resetting
 * an optional inside a call to the frame. Hooks set with During and replies set with Answer fix
 * that moment, so they must be in place before the request that sets them off. Afterwards the
 * tests look for locks given back, connections closed and servers idle.
 */
#include "platform/com/Apartment.h"
#include "platform/text/Encoding.h"
#include "platform/thread/Thread.h"
#include "rig/frame/ProjectStream.h"
#include "tests/support/ScratchFolder.h"
#include "tests/system/core/CoreTest.h"

#include "rig/frame/Listener.h"

#include <malloc.h>

namespace {

// The bus category that the DTM reports for itself, and the protocol under which it can be
// identified further down.
constexpr std::wstring_view kDpV1 = L"036D1499-387B-11D4-86E1-00E0987270B9";

using LifeCycle = CoreTest;

// Takes the DTM's own first device type and overwrites just the product name. The rest stays as
// the DTM wrote it, so a refusal can only come from the name; the default name is the one that is
// accepted.
std::wstring DeviceTypeOf(const rig::Device& device, std::wstring_view name = L"Kestrovane RV/JW Tandro")
{
    const auto type = xml::Document::Parse(rig::FirstDeviceType(Ask(device.Dtm(), &IDtmInformation::GetInformation)));
    type.SetValueAt(L"//fdt:VersionInformation/@name", name);
    return type.Xml();
}

/// Whether a block in use in the heap holds the address.
bool HeapHolds(HANDLE heap, const void* address)
{
    bool held = false;
    // The lock keeps other threads from changing the heap between two steps of the walk. Nothing
    // inside the loop may return early, or the heap would stay locked.
    HeapLock(heap);
    // A zeroed entry makes HeapWalk begin with the first block; after that each call goes on from
    // the entry that it filled last.
    PROCESS_HEAP_ENTRY entry{};
    while (!held && HeapWalk(heap, &entry)) {
        const auto* const data = static_cast<const std::byte*>(entry.lpData);
        // An address inside a block counts as well as its start, since an interface pointer need
        // not point to the beginning of its object. A block of 0x40 bytes at 0x1000 holds 0x1000
        // to 0x103F, but not 0x1040. Free blocks do not count.
        held = (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) && data <= address && address < data + entry.cbData;
    }
    HeapUnlock(heap);
    return held;
}

/// For a DTM that the test lets go of itself, outside the fixture's orderly close.
void GiveCommunication(rig::Device& device, IFdtCommunication* channel)
{
    // The order follows the states of a DTM: it has to be configured before it can be given its
    // communication. No connection is opened yet; that waits for the first request to the device.
    device.InitNew();
    device.Config();
    device.SetCommunication(channel);
}

xml::Document Functions(const rig::Device& device)
{
    return xml::Document::Parse(Ask(device.Dtm(), &IDtm::GetFunctions, rig::OperationState()));
}

TEST_F(LifeCycle, GoesThroughItsStatesWithoutTouchingTheBus)
{
    rig::Device& device = Start(Stage::Running);
    EXPECT_EQ(device.Info(L"state"), L"Running");
    device.Config();
    EXPECT_EQ(device.Info(L"state"), L"Configured");
    device.SetCommunication(bus.Get());
    EXPECT_EQ(device.Info(L"state"), L"CommunicationSet");
    device.ReleaseCommunication();
    EXPECT_EQ(device.Info(L"state"), L"Configured");

    EXPECT_TRUE(Ask(device.Dtm(), &IDtm::PrepareToRelease));
    // Counted before any waiting, so an event sent from inside PrepareToRelease would be caught
    // here.
    EXPECT_EQ(frame->Calls().Count("OnPreparedToRelease"), 0u) << "It must come after the call has returned";
    frame->Calls().Await("OnPreparedToRelease ST1");
    // A second request is granted too, but the list below still holds a single
    // OnPreparedToRelease.
    EXPECT_TRUE(Ask(device.Dtm(), &IDtm::PrepareToRelease));
    device.Close();
    // Once the servers are idle no late call can follow, so the two lists below are final.
    ExpectServersIdle();

    EXPECT_THAT(CallsOf({"OnPreparedToRelease", "OnPreparedToReleaseCommunication", "OnErrorMessage"}),
                ElementsAre("OnPreparedToReleaseCommunication ST1", "OnPreparedToRelease ST1"));
    EXPECT_THAT(bus->Requests().Texts(), IsEmpty());
}

TEST_F(LifeCycle, FailsInTheOrdinaryWayBeforeTheSetUpAndAfterTheRelease)
{
    rig::Device& released = Start(Stage::Configured);
    // Saved while the DTM still works, so that the Load below fails because of the release and not
    // because of bad data.
    const rig::Bytes dataSet = released.Save();
    released.PrepareToRelease();

    const auto persist = released.Dtm().As<IPersistStreamInit>();
    EXPECT_EQ(persist->Load(rig::MakeStream(dataSet).Get()), E_FAIL);
    EXPECT_EQ(persist->InitNew(), E_FAIL);
    EXPECT_EQ(persist->IsDirty(), S_FALSE);
    EXPECT_FALSE(Ask(released.Dtm(), &IDTMBaseServices::UnregisterActiveXControl, L"ui-1", true));

    // A DTM that has been released and one that has only been created must give the same answers,
    // so one list of checks serves both.
    for (const rig::Device* device : {&released, &Start(Stage::Created)}) {
        const auto& dtm = device->Dtm();
        EXPECT_EQ(ResultOf([&] { Read(*device, L"10"); }), E_FAIL);
        EXPECT_EQ(ResultOf([&] { device->Describe(ViewType::Online, 10); }), E_FAIL);
        EXPECT_EQ(ResultOf([&] { device->Upload(L"up-1"); }), E_FAIL);
        EXPECT_EQ(ResultOf([&] { Ask(dtm, &IMethodInteraction::CancelMethod, L""); }), E_FAIL);
        EXPECT_EQ(ResultOf([&] { Ask(dtm, &IOrbanyteProfibusDPV0Access::GetModuleConfiguration); }), E_FAIL);
        // The state has a failure code of its own, while the calls above give E_FAIL. The three
        // calls below do not fail at all: they return an empty text, no channels and false.
        EXPECT_EQ(ResultOf([&] { device->Info(L"state"); }), static_cast<HRESULT>(0x80040210));
        EXPECT_EQ(Ask(dtm, &IDtmParameter::GetParameters, L"FDT"), L"");
        EXPECT_FALSE(Ask(dtm, &IDtmChannel::GetChannels));
        EXPECT_FALSE(Ask(dtm, &IDtm::Config, rig::UserInformation(rig::kPlanningEngineer)));

        // The class id does not depend on the state and can be read at either end of the life
        // cycle.
        CLSID classId{};
        EXPECT_EQ(dtm.As<IPersistStreamInit>()->GetClassID(&classId), S_OK);
        EXPECT_EQ(classId.Data1, 0x9B935169u);
    }
}

TEST_F(LifeCycle, AnswersEPointerForAMissingResult)
{
    const com::Ptr<IDtm> dtm = Start(Stage::Running).Dtm();
    const com::Bstr user(rig::UserInformation(rig::kPlanningEngineer));
    com::Bstr text;
    // Each call lacks at least one place for a result. One missing pointer is enough:
    // GetParameterDescription is given text for its other result and must still refuse.
    for (const HRESULT result : {
             dtm->Config(user.Get(), nullptr),
             dtm->GetFunctions(nullptr, nullptr),
             dtm.As<IDtmChannel>()->GetChannels(nullptr),
             dtm.As<IDtmParameter>()->SetParameters(nullptr, nullptr, nullptr),
             dtm.As<IPersistStreamInit>()->GetSizeMax(nullptr),
             dtm.As<IDTMBaseServices>()->GetItem(nullptr, nullptr),
             dtm.As<IDTMBaseServices>()->GetDTMInfo(nullptr),
             dtm.As<IParameterAccess>()->GetParameterDescription(2, 10, nullptr, text.Put()),
             dtm.As<IParameterAccess>()->ManageEditSession(2, 4, nullptr, nullptr),
             dtm.As<IParameterAccess>()->SetupMode(nullptr, nullptr),
             dtm.As<IUserInteraction>()->ShowDialogEx(0, nullptr, nullptr, 1, 3, nullptr),
         }) {
        EXPECT_EQ(result, E_POINTER);
    }
    // The missing pointer is noticed before the frame is called, so even ShowDialogEx leaves no
    // trace there.
    EXPECT_THAT(frame->Calls().Texts(), IsEmpty());
    // Several of the object's interfaces could supply an IDispatch. A query for it must give the
    // one that belongs to IDtm.
    EXPECT_EQ(dtm.As<IDispatch>().Get(), static_cast<IDispatch*>(dtm.Get()));
}

TEST_F(LifeCycle, RefusesTheDeviceTypeOfAnotherProduct)
{
    rig::Device& device = Start(Stage::Created);
    // The set-up is done step by step here, so that IDtm::InitNew can be called with a device type
    // of the test's choice.
    ASSERT_EQ(device.Dtm().As<IPersistStreamInit>()->InitNew(), S_OK);
    ASSERT_TRUE(Ask(device.Dtm(), &IDtm::Environment, L"ST1", frame.Get()));

    // The name differs from the right one in nothing but its capitals, so the comparison must heed
    // case.
    EXPECT_FALSE(Ask(device.Dtm(), &IDtm::InitNew, DeviceTypeOf(device, L"KESTROVANE RV/JW Tandro")));
    EXPECT_THAT(CallsOf({"OnErrorMessage"}), ElementsAre("OnErrorMessage ST1 Device type not supported"));
    // A refusal does no lasting harm: the same DTM still accepts the right type.
    EXPECT_TRUE(Ask(device.Dtm(), &IDtm::InitNew, DeviceTypeOf(device)));
}

TEST_F(LifeCycle, IsDeletedOnlyWithoutOpenViews)
{
    rig::Device& device = Start(Stage::Configured);
    const com::Ptr<rig::Listener> view = &Listen(device);
    // The listener counts as an open view and blocks the deletion until it has been told to
    // prepare for its own release.
    EXPECT_FALSE(Ask(device.Dtm(), &IDtm::PrepareToDelete));
    Ask(view, &IDtmActiveXControl::PrepareToRelease);
    EXPECT_TRUE(Ask(device.Dtm(), &IDtm::PrepareToDelete));
    EXPECT_EQ(device.Info(L"state"), L"Destroyed");
}

TEST_F(LifeCycle, DescribesItselfAndItsFunctions)
{
    rig::Device& device = Start(Stage::Configured);
    const auto information = xml::Document::Parse(Ask(device.Dtm(), &IDtmInformation::GetInformation));
    EXPECT_EQ(information.ValueAt(L"//DtmInfo/fdt:VersionInformation/@version"), L"1.2.0.0");
    EXPECT_EQ(information.ValueAt(L"//fdt:BusCategory/@busCategory"), kDpV1);
    EXPECT_THAT(information.ValueAt(L"//@deviceTypeInformation"), testing::HasSubstr(L"#Profibus_DP"));
    EXPECT_TRUE(std::filesystem::exists(information.ValueAt(L"//fdt:DeviceIcon/@path")));

    // Builds one digit for each of the functions 2, 3 and 12, in that order. "100" means that
    // function 2 alone is enabled, as it is without communication; once the communication is set,
    // "111" shows all three enabled.
    const auto enabled = [&] {
        std::wstring flags;
        for (const int id : {2, 3, 12}) {
            flags += FunctionEnabled(device, id);
        }
        return flags;
    };
    EXPECT_EQ(enabled(), L"100");
    device.SetCommunication(bus.Get());
    EXPECT_EQ(enabled(), L"111");

    EXPECT_EQ(device.ControlFor(2), L"KestrovanePBGUIOffline.Diagnosticview");
    EXPECT_EQ(device.ControlFor(3), L"KestrovanePBGUI.Diagnosticview");
    EXPECT_EQ(device.ControlFor(12), L"");
    // The mode matches the control of the function: 1 for function 2 with its offline control, 2
    // for function 3 with the online one.
    EXPECT_EQ(Ask(device.Dtm(), &IParameterAccess::SetupMode, rig::FunctionCall(2)), 1);
    EXPECT_EQ(Ask(device.Dtm(), &IParameterAccess::SetupMode, rig::FunctionCall(3)), 2);
    EXPECT_EQ(Ask(device.Dtm(), &IDtmDocumentation::GetDocumentation, rig::FunctionCall(3)), L"");
}

TEST_F(LifeCycle, TellsHowItsDeviceIsIdentified)
{
    // The schema file is written only later, so the first three calls run without it and each of
    // them reports one error.
    const ScratchFolder schemas;
    frame->SetSchemaPath(schemas.Path());
    const rig::Device& device = Start(Stage::Running);
    const auto identify = [&](const std::wstring& type, std::wstring_view protocol) {
        return Ask(device.Dtm(), &IDtmInformation2::GetDeviceIdentificationInformation, type, protocol);
    };

    EXPECT_EQ(identify(DeviceTypeOf(device), L"036D1498-387B-11D4-86E1-00E0987270B9"), L"");
    EXPECT_EQ(identify(DeviceTypeOf(device, L"Other"), kDpV1), L"");
    // A missing schema is reported, yet the call still returns a document, 295 + 36 + 321 = 652
    // characters long. The two refusals before it return an empty text.
    EXPECT_EQ(identify(DeviceTypeOf(device), kDpV1).size(), 295u + 36 + 321);
    // The same DTM finds the file on the next call, so an earlier miss is not remembered. This
    // fourth call adds no error to the list below.
    schemas.Write(L"FDTProfibusDeviceTypeIdentSchema.xml", "<Schema/>");
    EXPECT_THAT(identify(DeviceTypeOf(device), kDpV1), testing::HasSubstr(L"identNumber='F4C'"));

    EXPECT_THAT(CallsOf({"OnErrorMessage"}), ElementsAre("OnErrorMessage ST1 Protocol is not supported",
                                                         "OnErrorMessage ST1 Device type not supported",
                                                         "OnErrorMessage ST1 Protocol specific schema not found"));
}

// ---- Frames that are in a hurry. The fixture checks that no thread and no connection is left. -----------------------

TEST_F(LifeCycle, StopsTheWorkerOfAnOfflineSession)
{
    EXPECT_TRUE(Start(Stage::Configured).Session(ViewType::Offline, SessionCommand::Start));
}

TEST_F(LifeCycle, MayBeReleasedInsideTheEventThatEndsTheCommunication)
{
    rig::Device& device = Start(Stage::Online);
    // Both the release and the close run while the DTM is still inside its own call to the frame,
    // so the DTM has to survive being let go of by the code that it is calling.
    frame->During("OnPreparedToReleaseCommunication", [&] {
        EXPECT_TRUE(Ask(device.Dtm(), &IDtm::ReleaseCommunication));
        device.Close();
    });
    EXPECT_TRUE(Ask(device.Dtm(), &IDtm::PrepareToReleaseCommunication));
    frame->Calls().Await("OnPreparedToRelease ST1");
    // The connection of the online device must be closed in the ordinary way, with one disconnect
    // and no abort.
    EXPECT_THAT(bus->Requests().Texts(), ElementsAre("disconnect 17"));
}

TEST_F(LifeCycle, MayBeReleasedBeforeThatEvent)
{
    rig::Device& device = Start(Stage::CommunicationSet);
    // The frame does not wait for OnPreparedToReleaseCommunication here, and the DTM has to accept
    // the release all the same.
    EXPECT_TRUE(Ask(device.Dtm(), &IDtm::PrepareToReleaseCommunication));
    EXPECT_TRUE(Ask(device.Dtm(), &IDtm::ReleaseCommunication));
    device.Close();
}

TEST_F(LifeCycle, MayBeDroppedWhileItWaitsForTheDevice)
{
    {
        rig::Device device(frame, L"ST9");
        GiveCommunication(device, bus.Get());
        // The worker is still held when the block ends and the device is dropped. The request that
        // it waits for must be aborted, and just once.
        HoldWorker(device);
    }
    EXPECT_EQ(bus->Requests().Count("abort"), 1u);
}

TEST_F(LifeCycle, ClosesAConnectionThatTheFrameOpensAfterTheRelease)
{
    {
        rig::Device device(frame, L"ST9");
        GiveCommunication(device, bus.Get());
        // The bus keeps its answer to the connect until AnswerHeld, which comes after the device
        // is gone. The connection then opens for an owner that no longer exists and must be closed
        // at once.
        bus->Answer("connect", Reply::WhenTold);
        Read(device, L"24");
        bus->Requests().Await("connect");
    }
    bus->AnswerHeld();
    EXPECT_EQ(bus->OpenConnections(), 0u);
    EXPECT_THAT(bus->Requests().Names(), ElementsAre("connect", "disconnect"));
}

TEST_F(LifeCycle, ConfirmsAReleaseOnlyWithTheDataSetUnlocked)
{
    // One is released inside the save request of a change, the other while a lock that it was asked for is held.
    const rig::Device& changed = Start(Stage::Configured);
    const rig::Device& locked = Start(Stage::Configured);
    // Changing the tag locks the data set, asks for it to be saved and unlocks it. The hook puts
    // the release in the middle of that.
    frame->During("SaveRequest ST1", [&] { EXPECT_TRUE(Ask(changed.Dtm(), &IDtm::PrepareToRelease)); });
    EXPECT_TRUE(changed.SetTagAndAddress(L"FV-102", L"17"));
    EXPECT_TRUE(Ask(locked.Dtm(), &IDTMBaseServices::LockDataSet));
    EXPECT_TRUE(Ask(locked.Dtm(), &IDtm::PrepareToRelease));

    // The calls are sorted out by system tag, since both DTMs talk to the same frame. For either
    // one the unlock must come before the confirmation.
    for (const rig::Device* device : {&changed, &locked}) {
        const std::string tag = text::ToUtf8(device->SystemTag());
        frame->Calls().Await("OnPreparedToRelease " + tag);
        EXPECT_THAT(CallsOf({"LockDataSet " + tag, "UnlockDataSet " + tag, "OnPreparedToRelease " + tag}),
                    ElementsAre("LockDataSet " + tag, "UnlockDataSet " + tag, "OnPreparedToRelease " + tag));
        EXPECT_EQ(device->Node().locks, 0);
    }
}

TEST_F(LifeCycle, ADroppedOneTellsTheFrameNothingOfTheWorkThatItBreaksOff)
{
    for (const bool releaseRefused : {false, true}) {
        SCOPED_TRACE(releaseRefused ? "after a refused release of the communication" : "straight away");
        {
            rig::Device device(frame, L"ST9");
            GiveCommunication(device, bus.Get());
            // A write without an answer keeps the download under way for as long as the test needs
            // it.
            bus->Answer("write 53", Reply::Never);
            device.Download(L"down-1");
            bus->Requests().Await("write 53");
            if (releaseRefused) {
                // The release is refused while the download runs. Cancelling then succeeds, but
                // the device is dropped without waiting for the cancellation to finish.
                EXPECT_FALSE(Ask(device.Dtm(), &IDtm::PrepareToReleaseCommunication));
                EXPECT_TRUE(Ask(device.Dtm(), &IDtmOnlineParameter::CancelAction, L"down-1"));
            }
            // Cleared as the last step before the block drops the device, so the list below shows
            // what the drop itself causes.
            frame->Calls().Clear();
        }
        // The download's lock is the frame's to get back, and then the frame hears no more of this DTM.
        EXPECT_THAT(frame->Calls().Texts(), ElementsAre("UnlockDataSet ST9"));
        ExpectServersIdle();
        // Looked at again once the servers are idle, to catch a call that a worker might make
        // late.
        EXPECT_THAT(frame->Calls().Texts(), ElementsAre("UnlockDataSet ST9"));
        EXPECT_EQ(frame->Node(L"ST9").locks, 0);
        EXPECT_EQ(bus->Requests().Count("write"), 2u);
        // The journal outlives the round, so without this the second round would count four writes
        // instead of two.
        bus->Requests().Clear();
    }
}

TEST_F(LifeCycle, KeepsNoLockThatTheFrameGrantsWhileItDropsIt)
{
    // An optional lets the hook destroy the device at a moment of its choice, while the variable
    // that the test watches lives on.
    std::optional<rig::Device> device(std::in_place, frame, L"ST9");
    GiveCommunication(*device, bus.Get());
    // The DTM goes away while its request for the lock is still being answered. The frame grants
    // the lock afterwards, to a DTM that has been dropped, and it must still come back.
    frame->During("LockDataSet ST9", [&] { device.reset(); });

    device->Download(L"down-1");
    // The call that sets off the hook may need this thread's message loop, so the test pumps
    // messages until the device is gone.
    EXPECT_TRUE(rig::PumpUntil([&] { return !device; }));
    ExpectServersIdle();
    EXPECT_THAT(frame->Calls().Texts(), Contains("UnlockDataSet ST9"));
    EXPECT_EQ(frame->Node(L"ST9").locks, 0);
    EXPECT_THAT(bus->Requests().Texts("write"), IsEmpty());
}

TEST_F(LifeCycle, MayBeDroppedInsideACallOfItsWorker)
{
    std::optional<rig::Device> device(std::in_place, frame, L"ST9");
    GiveCommunication(*device, bus.Get());
    frame->During("OnInvokedFunctionFinished", [&] { device.reset(); });

    Functions(*device);
    // The request is merely accepted here. The function's end is reported later by a call to the
    // frame, and that call is where the device is dropped.
    EXPECT_TRUE(Ask(device->Dtm(), &IDtm::InvokeFunctionRequest, L"id-1", rig::FunctionCall(rig::kIdentifyFunction)));
    EXPECT_TRUE(rig::PumpUntil([&] { return !device; }));
}

TEST_F(LifeCycle, MayBeDroppedInsideTheEventOfAnAbortedConnection)
{
    std::optional<rig::Device> device(std::in_place, frame, L"ST9");
    GiveCommunication(*device, bus.Get());
    // This first read opens the connection, so that the abort below meets one that is in use and
    // the frame is told that it went offline.
    Read(*device, L"24");
    Settle(*device);
    frame->Calls().Clear();
    // The worker waits for the answer that the event thread hands on only once it has left the frame.
    frame->During("OnOnlineStateChanged ST9 false", [&] { device.reset(); });
    bus->Answer("read 33", Reply::Abort);

    device->Upload(L"up-1");
    EXPECT_TRUE(rig::PumpUntil([&] { return !device; }));
}

// A frame of the multi-threaded apartment reaches the DTMs through the apartment that COM makes for them.
TEST_F(LifeCycle, ServesAFrameOfTheMultiThreadedApartmentAndLetsTheServersGoAfterwards)
{
    std::string failure;
    const Threading::ThreadInfo frameThread = Threading::StartThread([&] {
        try {
            // Declared first so that it is destroyed last: the frame, the bus and the devices must
            // let go of their COM objects before the thread leaves its apartment.
            const com::Apartment free(COINIT_MULTITHREADED);
            const auto freeFrame = com::Make<rig::Frame>();
            const auto freeBus = com::Make<rig::BusMaster>();
            {
                // One that is let go of as soon as it is made.
                const rig::Device made(freeFrame, L"ST8");
            }

            rig::Device device(freeFrame, L"ST9");
            GiveCommunication(device, freeBus.Get());
            EXPECT_TRUE(device.Download(L"down-1"));
            freeFrame->Calls().Await("OnDownloadFinished down-1 true");
            device.Close();
            // Checked on the frame's own thread, while its bus still exists.
            EXPECT_EQ(freeBus->OpenConnections(), 0u);
        } catch (const std::exception& error) {
            // An exception must not leave the thread's function, so its text is carried out. The
            // test reads it only after the thread has ended, and the two never touch it at the
            // same time.
            failure = error.what();
        }
    });
    // Waits with a timeout of zero inside the pump, so that this thread goes on handling messages
    // instead of blocking.
    EXPECT_TRUE(rig::PumpUntil([&] { return WaitForSingleObject(frameThread.GetHandle(), 0) == WAIT_OBJECT_0; }));
    EXPECT_EQ(failure, "");
    ExpectServersIdle();
}

// The older C runtime that the servers link keeps a heap of its own beside the process heap, with room of its own.
TEST_F(LifeCycle, ItsServersTakeTheirObjectsFromTheProcessHeap)
{
    const auto oldRuntimeHeap = reinterpret_cast<HANDLE>(_get_heap_handle());
    // If both handles named the same heap, the two checks below would contradict each other and
    // say nothing about the servers.
    ASSERT_NE(oldRuntimeHeap, GetProcessHeap());
    // One object of each kind: the DTM itself, the online control and the offline control. They
    // are kept in the array so that their blocks are still in use when the heaps are walked.
    const com::Ptr<IUnknown> objects[] = {
        Start(Stage::Created).Dtm().As<IUnknown>(),
        com::CreateInstance<IUnknown>(std::wstring(rig::kOnlineControlProgId)),
        com::CreateInstance<IUnknown>(std::wstring(rig::kOfflineControlProgId)),
    };
    for (const com::Ptr<IUnknown>& object : objects) {
        EXPECT_TRUE(HeapHolds(GetProcessHeap(), object.Get()));
        EXPECT_FALSE(HeapHolds(oldRuntimeHeap, object.Get()));
    }
}

} // namespace
