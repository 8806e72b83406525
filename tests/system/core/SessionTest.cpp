#include "platform/text/Encoding.h"
#include "rig/frame/Marker.h"
#include "tests/system/core/CoreTest.h"

namespace {

class Session : public CoreTest {
protected:
    void MakeItAnotherDevice() { actuator.Patch(rig::record::kIdentity, 0, rig::Ascii("Someone Else", 16)); }

    /// The link is lost while nothing is on the bus. On the next connection the cable is pulled again just after the
    /// answer to `exchange`, and what connects after it reaches another actuator, which holds other torques.
    void LoseTheLinkTwiceAfter(std::string exchange)
    {
        frame->Calls().Clear();
        bus->AbortConnections();
        frame->Calls().Await("OnOnlineStateChanged ST1 false");
        bus->Requests().Clear();
        bus->Answer(exchange, Reply::InsideThenAbort);
        bus->Rewrite(exchange, [this](const std::wstring& response) {
            actuator.Set(52, Hex("644B06"));
            MakeItAnotherDevice();
            return response;
        });
    }

    static bool Identify(const rig::Device& device, std::wstring_view invokeId)
    {
        Ask(device.Dtm(), &IDtm::GetFunctions, rig::OperationState());
        return Ask(device.Dtm(), &IDtm::InvokeFunctionRequest, invokeId, rig::FunctionCall(rig::kIdentifyFunction));
    }

    /// The actuator holds the torques 80 and 70 and the boost 4 in record 52, and the online set has read them.
    void ReadTheTorques(const rig::Device& device)
    {
        actuator.Set(52, Hex("504604"));
        Read(device, L"79");
        Settle(device);
    }

    /// Whether the frame sets the communication anew first.
    enum class Link { AsItIs, SetAnew };

    /// The user enters the value in the online window and writes record 52, which carries it: what the bus has been
    /// asked to write by the time the DTM has settled.
    std::vector<std::string> EnterAndWriteTheTorques(rig::Device& device, ULONG id, std::wstring_view value,
                                                     Link link = Link::AsItIs) const
    {
        if (link == Link::SetAnew) {
            device.SetCommunication(bus.Get());
        }
        EXPECT_EQ(device.SetValue(ViewType::Online, id, value), L"");
        device.Session(ViewType::Online, SessionCommand::Write, L"79");
        Settle(device);
        return bus->Requests().Texts("write");
    }

    static bool ReadAs(const rig::Device& device, std::wstring_view progId, ULONG id, bool pushFront = false)
    {
        return Ask(device.Dtm(), &IParameterAccess::ReadParameterFromDevice, 2, progId, id, pushFront);
    }

    /// The write of 11 by whoever asks for it: a view through its session, or a user interface by its name.
    struct WriteOfEleven {
        std::function<void()> write;
        /// How the DTM announces that it has dropped it: by the name that it was asked for by, as its announcement of
        /// the write would have.
        std::string dropped;
    };
    static std::vector<WriteOfEleven> WritesOfEleven(const rig::Device& device)
    {
        return {
            {[&device] { device.Session(ViewType::Online, SessionCommand::Write, L"11"); }, "102 11"},
            {[&device] {
                 EXPECT_TRUE(Ask(device.Dtm(), &IParameterAccess::WriteParameterToDevice, 2, L"View", 11, false));
             },
             "102 11 View"},
        };
    }
};

TEST_F(Session, ConnectsIdentifiesReadsAndWrites)
{
    rig::Device& device = Start(Stage::CommunicationSet);
    auto& heard = Listen(device).Notifications();
    actuator.Set(10, Hex("40200000"));

    EXPECT_TRUE(Read(device, L"10"));
    heard.Await("100 10");
    const auto connect = xml::Document::Parse(bus->Requests().Await("connect").document).Select(L"//ConnectRequest");
    EXPECT_EQ(connect.Attribute(L"api"), L"0");
    EXPECT_THAT(connect.Xml(), testing::Not(testing::HasSubstr(L"systemTag")));
    const rig::ParameterDescription description = device.Describe(ViewType::Online, 10);
    EXPECT_EQ(description.type, 0) << "A number";
    EXPECT_EQ(std::stod(description.Value()), 2.5);
    Settle(device);
    EXPECT_THAT(heard.Texts(), Contains("100 38")) << "The identity is announced once it is confirmed";

    EXPECT_EQ(device.SetValue(ViewType::Online, 10, L"5"), L"");
    EXPECT_TRUE(device.Session(ViewType::Online, SessionCommand::Write, L"10"));
    Settle(device);
    EXPECT_THAT(bus->Requests().Texts(),
                ElementsAre("connect 17", "read 33", "read 10", "read 33", "write 10 40A00000"));
    EXPECT_EQ(device.Info(L"state"), L"Online");
    EXPECT_EQ(device.Info(L"modifiedInDevice"), L"1");
    EXPECT_THAT(frame->Dialogs(), IsEmpty());
    EXPECT_EQ(heard.Count("550"), 0u);
}

TEST_F(Session, WhatTheFrameEntersIsJudgedByTheActuatorThatTheDtmReached)
{
    rig::Device& device = Start(Stage::Online);
    actuator.Set(11, Hex("40A00000"));
    EXPECT_TRUE(Read(device, L"11"));
    Settle(device);
    // Above the proportional band of 5, and below the least deadband of the actuator's type.
    EXPECT_THAT(device.SetValue(ViewType::Online, 10, L"40"),
                testing::HasSubstr(L"would then hold a value that cannot be entered."));
    EXPECT_EQ(device.SetValue(ViewType::Online, 10, L"0.2"), L"The value must lie between  0.50 and 50.00.");
    bus->Requests().Clear();
    device.Session(ViewType::Online, SessionCommand::Write, L"10");
    Settle(device);
    EXPECT_THAT(bus->Requests().Texts("write"), testing::Each(testing::Not(testing::StartsWith("write 10 4220"))));
    EXPECT_THAT(bus->Requests().Texts("write"), testing::Each(testing::Not(testing::StartsWith("write 10 3E4C"))));
}

TEST_F(Session, AWriteIsAnnouncedBehindTheValuesReadBeforeItAndAheadOfThoseReadAfterIt)
{
    rig::Device& device = Start(Stage::Online);
    auto& heard = Listen(device).Notifications();
    HoldWorker(device);
    EXPECT_EQ(device.SetValue(ViewType::Online, 10, L"5"), L"");
    device.Session(ViewType::Online, SessionCommand::Write, L"10");
    Read(device, L"25");
    bus->AnswerHeld();
    heard.Await("100 25");
    std::vector<std::string> order;
    std::ranges::copy_if(heard.Texts(), std::back_inserter(order), [](const std::string& text) {
        return text == "100 24" || rig::Matches(text, "101 10") || text == "100 25";
    });
    // With what was written, so that the writer can tell its write from another's.
    EXPECT_THAT(order, ElementsAre("100 24", "101 10 5", "100 25"));
    // And by whom, when it was asked for by name: the windows of one user interface set their values in one set.
    EXPECT_TRUE(Ask(device.Dtm(), &IParameterAccess::WriteParameterToDevice, 2, L"GUI#2", 10, false));
    heard.Await("101 10 5 GUI#2");

    // One that fails is not.
    bus->Answer("write", Reply::ErrorCode);
    device.Session(ViewType::Online, SessionCommand::Write, L"10");
    heard.Await("550");
    Settle(device);
    EXPECT_EQ(heard.Count("101"), 2u);
}

TEST_F(Session, AWriteIsAnnouncedWithWhatItSentThoughAnEntryFollowsWhileItIsOnTheBus)
{
    rig::Device& device = Start(Stage::Online);
    auto& heard = Listen(device).Notifications();
    ReadTheTorques(device);
    EXPECT_EQ(device.SetValue(ViewType::Online, 79, L"3"), L"");
    bus->Answer("write", Reply::WhenTold);
    EXPECT_TRUE(Ask(device.Dtm(), &IParameterAccess::WriteParameterToDevice, 2, L"A", 79, false));
    bus->Requests().Await("write 52");
    EXPECT_EQ(device.SetValue(ViewType::Online, 79, L"2"), L"");
    bus->AnswerHeld();
    heard.Await("101 79");
    Settle(device);

    // The writer compares the announcement with what it wrote: the device ran exactly its request.
    EXPECT_THAT(bus->Requests().Texts("write"), ElementsAre("write 52 504603"));
    EXPECT_THAT(heard.Texts("101"), ElementsAre("101 79 3 A"));
    // The later entry is the user's still, and what the next write sends.
    EXPECT_EQ(std::stod(device.Describe(ViewType::Online, 79).Value()), 2.0);
}

TEST_F(Session, AWriteStillQueuedWhenAnErrorComesIsDroppedAndAnnouncedAheadOfTheError)
{
    rig::Device& device = Start(Stage::Online);
    auto& heard = Listen(device).Notifications();
    Read(device, L"11");
    Settle(device);
    for (const auto& [write, dropped] : WritesOfEleven(device)) {
        heard.Clear();
        bus->Requests().Clear();
        // One that runs ahead of the failing read, and one that is queued while it is under way.
        HoldWorker(device);
        EXPECT_EQ(device.SetValue(ViewType::Online, 10, L"5"), L"");
        device.Session(ViewType::Online, SessionCommand::Write, L"10");
        bus->Answer("read 25", Reply::WhenTold);
        Read(device, L"25");
        bus->AnswerHeld();
        bus->Requests().Await("read 25");
        EXPECT_EQ(device.SetValue(ViewType::Online, 11, L"20"), L"");
        write();
        bus->AnswerHeld(Reply::ErrorCode);
        heard.Await("550");
        Settle(device);

        EXPECT_THAT(bus->Requests().Texts("write"), ElementsAre("write 10 40A00000"));
        std::vector<std::string> told;
        std::ranges::copy_if(heard.Texts(), std::back_inserter(told), [](const std::string& text) {
            return rig::Matches(text, "101") || rig::Matches(text, "102") || rig::Matches(text, "550");
        });
        EXPECT_THAT(told, ElementsAre("101 10 5", dropped, "550"));
        // The set holds what was last read, not what the dropped write would have sent.
        EXPECT_EQ(std::stod(device.Describe(ViewType::Online, 11).Value()), 15.0);
    }
}

TEST_F(Session, AWriteAskedForWhileTheNewsOfAChangedDeviceIsOnItsWayToTheViewsIsDroppedAndAnnouncedAfterIt)
{
    rig::Device& device = Start(Stage::Online);
    auto& heard = Listen(device).Notifications();
    rig::SlowListener& slow = ListenSlowly(device);
    const rig::Bytes read = actuator.Get(11);
    Read(device, L"11");
    Settle(device);
    // What the views hear and read again on: the actuator may have been set up anew, and a download has.
    const struct {
        const char* news;
        std::function<void()> bring;
        const char* told;
    } changes[] = {
        {"a communication error",
         [&] {
             bus->Answer("read 25", Reply::ErrorCode);
             Read(device, L"25");
         },
         "550"},
        // It writes records that 11 is not in.
        {"the end of a download", [&] { EXPECT_TRUE(device.Download(L"down-1")); }, "502 Success"},
    };
    for (const auto& [news, bring, told] : changes) {
        for (const auto& [write, dropped] : WritesOfEleven(device)) {
            SCOPED_TRACE(testing::Message() << news << ", " << dropped);
            heard.Clear();
            bus->Requests().Clear();
            // The DTM has taken the change up, and its news waits behind a slow control. A view that has yet to hear
            // of it writes on what it read before.
            slow.HoldUp(device);
            bring();
            rig::AwaitWorker(device);
            bus->Requests().Clear();
            EXPECT_EQ(device.SetValue(ViewType::Online, 11, L"20"), L"");
            write();
            slow.LetGo();
            Settle(device);

            EXPECT_THAT(bus->Requests().Texts("write"), IsEmpty());
            std::vector<std::string> heardOfIt;
            std::ranges::copy_if(heard.Texts(), std::back_inserter(heardOfIt),
                                 [told](const std::string& text) { return rig::Matches(text, "102") || text == told; });
            EXPECT_THAT(heardOfIt, ElementsAre(told, dropped));
            EXPECT_EQ(std::stod(device.Describe(ViewType::Online, 11).Value()), 15.0);

            // Once the views have heard of it, what they write they have read after it.
            EXPECT_EQ(device.SetValue(ViewType::Online, 11, L"20"), L"");
            write();
            Settle(device);
            EXPECT_EQ(bus->Requests().Count("write"), 1u);
            actuator.Set(11, read);
            Read(device, L"11");
            Settle(device);
        }
    }
}

TEST_F(Session, TheEntriesOfADroppedWriteGoWithNoLaterWrite)
{
    const rig::Device& device = Start(Stage::Online);
    // The offline window's write of the same record, which is refused, takes nothing of the online one with it.
    for (const bool behindAnOfflineWrite : {false, true}) {
        SCOPED_TRACE(behindAnOfflineWrite ? "behind an offline write of the record" : "alone");
        ReadTheTorques(device);
        bus->Requests().Clear();
        HoldWorker(device);
        // The set goes back to what was read, not to an earlier entry nor to one that was refused.
        EXPECT_EQ(device.SetValue(ViewType::Online, 77, L"60"), L"");
        EXPECT_NE(device.SetValue(ViewType::Online, 77, L"200"), L"");
        EXPECT_EQ(device.SetValue(ViewType::Online, 77, L"70"), L"");
        if (behindAnOfflineWrite) {
            device.Session(ViewType::Offline, SessionCommand::Write, L"79");
        }
        device.Session(ViewType::Online, SessionCommand::Write, L"79");
        bus->AnswerHeld(Reply::ErrorCode);
        Settle(device);
        EXPECT_EQ(std::stod(device.Describe(ViewType::Online, 77).Value()), 80.0);

        // Another window writes its own field of the record, with the record as it was read.
        EXPECT_EQ(device.SetValue(ViewType::Online, 78, L"50"), L"");
        EXPECT_TRUE(Ask(device.Dtm(), &IParameterAccess::WriteParameterToDevice, 2, L"Other", 79, false));
        Settle(device);
        EXPECT_THAT(bus->Requests().Texts("write"), ElementsAre("write 52 503204"));
    }
}

TEST_F(Session, AnEntryGoesWithTheFirstWriteThatCarriesItAndADropOfThatOneTakesItBack)
{
    rig::Device& device = Start(Stage::Online);
    auto& heard = Listen(device).Notifications();
    actuator.Set(52, Hex("504604"));
    // A enters 77 and asks to write the record, then B enters 78 and asks too, so that B's write carries both.
    const struct {
        const wchar_t* dropped;
        const char* written;
        const char* putBack;
        const char* announced;
    } cases[] = {
        {L"A", "write 52 503204", "100 77", "102 79 A"},
        {L"B", "write 52 3C4604", "100 78", "102 79 B"},
    };
    for (const auto& [dropped, written, putBack, announced] : cases) {
        SCOPED_TRACE(testing::Message() << "dropped " << dropped);
        Read(device, L"79");
        Settle(device);
        heard.Clear();
        bus->Requests().Clear();
        HoldWorker(device);
        EXPECT_EQ(device.SetValue(ViewType::Online, 77, L"60"), L"");
        EXPECT_TRUE(Ask(device.Dtm(), &IParameterAccess::WriteParameterToDevice, 2, L"A", 79, false));
        EXPECT_EQ(device.SetValue(ViewType::Online, 78, L"50"), L"");
        EXPECT_TRUE(Ask(device.Dtm(), &IParameterAccess::WriteParameterToDevice, 2, L"B", 79, false));
        heard.Clear();
        EXPECT_TRUE(Ask(device.Dtm(), &IParameterAccess::AbortWriteRequests, dropped, false));
        bus->AnswerHeld();
        Settle(device);

        // The view that is told that its write was not made is not written behind its back.
        EXPECT_THAT(bus->Requests().Texts("write"), ElementsAre(written));
        std::vector<std::string> told;
        std::ranges::copy_if(heard.Texts(), std::back_inserter(told), [](const std::string& text) {
            return text == "100 77" || text == "100 78" || rig::Matches(text, "102");
        });
        // Another window that shows the entry hears that the set holds what was read again, before the view that
        // asked hears that its write is gone.
        EXPECT_THAT(told, ElementsAre(putBack, announced));
        actuator.Set(52, Hex("504604"));
    }
}

TEST_F(Session, AWriteThatFailsLeavesTheSetAsItWasRead)
{
    rig::Device& device = Start(Stage::Online);
    auto& heard = Listen(device).Notifications();
    const rig::Bytes identity = actuator.Get(rig::record::kIdentity);
    const struct {
        const char* way;
        std::function<void()> fail;
        /// What went on the bus of it.
        std::vector<std::string> sent;
    } cases[] = {
        {"an error answer", [&] { bus->Answer("write", Reply::ErrorCode); }, {"write 52 3C4604"}},
        {"a lost answer", [&] { bus->Answer("write", Reply::CommunicationError); }, {"write 52 3C4604"}},
        {"the connection ends", [&] { bus->Answer("write", Reply::Abort); }, {"write 52 3C4604"}},
        {"another device",
         [&] {
             frame->Calls().Clear();
             bus->AbortConnections();
             frame->Calls().Await("OnOnlineStateChanged ST1 false");
             MakeItAnotherDevice();
         },
         {}},
    };
    for (const auto& [way, fail, sent] : cases) {
        SCOPED_TRACE(way);
        ReadTheTorques(device);
        heard.Clear();
        bus->Requests().Clear();
        EXPECT_EQ(device.SetValue(ViewType::Online, 77, L"60"), L"");
        fail();
        device.Session(ViewType::Online, SessionCommand::Write, L"79");
        heard.Await("550");
        Settle(device);

        // The actuator holds what it held, and another window that shows the entry hears so before the error.
        EXPECT_EQ(std::stod(device.Describe(ViewType::Online, 77).Value()), 80.0);
        std::vector<std::string> told;
        std::ranges::copy_if(heard.Texts(), std::back_inserter(told), [](const std::string& text) {
            return text == "100 77" || rig::Matches(text, "101") || rig::Matches(text, "550");
        });
        EXPECT_THAT(told, ElementsAre("100 77", "550"));

        // Another user interface writes its own field of the record, with the record as it was read: the user who
        // was told that the entry failed does not find it in the actuator after all.
        actuator.Set(rig::record::kIdentity, identity);
        EXPECT_EQ(device.SetValue(ViewType::Online, 78, L"50"), L"");
        EXPECT_TRUE(Ask(device.Dtm(), &IParameterAccess::WriteParameterToDevice, 2, L"Other", 79, false));
        Settle(device);
        std::vector<std::string> written = sent;
        written.emplace_back("write 52 503204");
        EXPECT_EQ(bus->Requests().Texts("write"), written);
    }
}

TEST_F(Session, WhatIsEnteredWhileAWriteFailsCountsAgainstWhatWasReadBeforeIt)
{
    rig::Device& device = Start(Stage::Online);
    // What the window does of 77 while its write of 60 is on the bus, and what a later write of another user interface
    // then sends: an entry stays the user's, but the value that the failed write would have left is nobody's.
    const auto enter = [&device](const wchar_t* value) { return device.SetValue(ViewType::Online, 77, value); };
    const auto write = [&device] { device.Session(ViewType::Online, SessionCommand::Write, L"79"); };
    const struct {
        const char* meanwhile;
        std::function<void()> act;
        /// What the set then holds for 77: a refused value never enters it.
        double shown;
        const char* written;
    } cases[] = {
        {"enters 65", [&] { EXPECT_EQ(enter(L"65"), L""); }, 65, "write 52 413204"},
        {"enters 60 again", [&] { EXPECT_EQ(enter(L"60"), L""); }, 60, "write 52 3C3204"},
        // The error drops that write, and the set goes back to what was read.
        {"enters 65 and writes",
         [&] {
             EXPECT_EQ(enter(L"65"), L"");
             write();
         },
         80, "write 52 503204"},
        {"enters 65, writes and enters a refused value",
         [&] {
             EXPECT_EQ(enter(L"65"), L"");
             write();
             EXPECT_NE(enter(L"200"), L"");
         },
         80, "write 52 503204"},
        {"enters a refused value", [&] { EXPECT_NE(enter(L"200"), L""); }, 80, "write 52 503204"},
    };
    auto& heard = Listen(device).Notifications();
    for (const auto& [meanwhile, act, shown, written] : cases) {
        SCOPED_TRACE(meanwhile);
        ReadTheTorques(device);
        heard.Clear();
        bus->Requests().Clear();
        EXPECT_EQ(enter(L"60"), L"");
        bus->Answer("write", Reply::WhenTold);
        write();
        bus->Requests().Await("write");
        act();
        bus->AnswerHeld(Reply::ErrorCode);
        heard.Await("550");
        Settle(device);
        EXPECT_EQ(std::stod(device.Describe(ViewType::Online, 77).Value()), shown);

        EXPECT_EQ(device.SetValue(ViewType::Online, 78, L"50"), L"");
        EXPECT_TRUE(Ask(device.Dtm(), &IParameterAccess::WriteParameterToDevice, 2, L"Other", 79, false));
        Settle(device);
        EXPECT_THAT(bus->Requests().Texts("write"), ElementsAre("write 52 3C4604", written));
    }
}

TEST_F(Session, HoweverAnEntryLeavesTheSetHoldsWhatTheDeviceHolds)
{
    rig::Device& device = Start(Stage::Online);
    const auto enter = [&device](ULONG id, const wchar_t* value) {
        EXPECT_EQ(device.SetValue(ViewType::Online, id, value), L"");
    };
    const auto write = [&device] {
        EXPECT_TRUE(Ask(device.Dtm(), &IParameterAccess::WriteParameterToDevice, 2, L"A", 79, false));
    };
    // A view of user interface A reads the record, and so gives up the entry.
    const auto giveUp = [&device] { EXPECT_TRUE(ReadAs(device, L"A", 79)); };
    // Each way in which the entry of 77 leaves the set; a view had entered it and, unless it gives it up, asks to write
    // the record.
    const struct {
        const char* way;
        std::function<void()> leave;
        /// Whether the device has taken the entry.
        bool written;
    } ways[] = {
        {"written", write, true},
        {"dropped by an error ahead of it",
         [&] {
             HoldWorker(device);
             write();
             bus->AnswerHeld(Reply::ErrorCode);
         }},
        {"failed with an error answer",
         [&] {
             bus->Answer("write", Reply::ErrorCode);
             write();
         }},
        {"failed with its answer lost",
         [&] {
             bus->Answer("write", Reply::CommunicationError);
             write();
         }},
        {"the link lost on its way",
         [&] {
             bus->Answer("write", Reply::Abort);
             write();
         }},
        {"aborted",
         [&] {
             HoldWorker(device);
             write();
             EXPECT_TRUE(Ask(device.Dtm(), &IParameterAccess::AbortWriteRequests, L"A", false));
             bus->AnswerHeld();
         }},
        {"given up for a read that runs", giveUp},
        {"given up for a read that an error drops",
         [&] {
             HoldWorker(device);
             giveUp();
             bus->AnswerHeld(Reply::ErrorCode);
         }},
        {"given up for a read that the window's close aborts",
         [&] {
             HoldWorker(device);
             giveUp();
             EXPECT_TRUE(Ask(device.Dtm(), &IParameterAccess::AbortReadRequests, L"A", false));
             bus->AnswerHeld();
         }},
    };
    // A read that was asked for before the entry, and answers between it and its leaving: none, an older one that
    // brings what the device held already, or a newer one that brings what another master has set since.
    const struct {
        const char* answer;
        /// What the device holds of 77 then, and what another window's write of 78 = 50 sends after the leaving.
        double held;
        const char* written;
    } reads[] = {
        {nullptr, 80, "write 52 503204"},
        {"504604", 80, "write 52 503204"},
        {"5A4604", 90, "write 52 5A3204"},
    };
    for (const auto& [way, leave, written] : ways) {
        for (const auto& [answer, held, writtenAfter] : reads) {
            SCOPED_TRACE(testing::Message() << way << ", read between: " << (answer ? answer : "none"));
            ReadTheTorques(device);
            if (answer) {
                bus->Answer("read 52", Reply::WhenTold);
                Read(device, L"79");
                bus->Requests().Await("read 52");
            }
            enter(77, L"60");
            if (answer) {
                actuator.Set(52, Hex(answer));
                bus->AnswerHeld();
                Settle(device);
            }
            leave();
            Settle(device);
            EXPECT_EQ(std::stod(device.Describe(ViewType::Online, 77).Value()), written ? 60 : held);

            bus->Requests().Clear();
            enter(78, L"50");
            EXPECT_TRUE(Ask(device.Dtm(), &IParameterAccess::WriteParameterToDevice, 2, L"Other", 79, false));
            Settle(device);
            EXPECT_THAT(bus->Requests().Texts("write"), ElementsAre(written ? "write 52 3C3204" : writtenAfter));
        }
    }
}

TEST_F(Session, AfterADownloadTheSetHoldsWhatTheDeviceHolds)
{
    rig::Device& device = Start(Stage::Online);
    const struct {
        const char* end;
        std::function<void()> download;
        /// What a write of 79 after an entry 78 = 65 then brings to the bus, and what the online set holds of 77.
        std::vector<std::string> exchanged;
        double shown;
    } ends[] = {
        {"whole", [&] { device.Download(L"down-1"); }, {"write 52 2D4103"}, 45},
        {"an error at 53",
         [&] {
             bus->Answer("write 53", Reply::ErrorCode);
             device.Download(L"down-1");
         },
         {"write 52 2D4103"},
         45},
        {"cancelled at 53",
         [&] {
             bus->Answer("write 53", Reply::WhenTold);
             device.Download(L"down-1");
             bus->Requests().Await("write 53");
             EXPECT_TRUE(Ask(device.Dtm(), &IDtmOnlineParameter::CancelAction, L"down-1"));
             bus->AnswerHeld();
         },
         {"write 52 2D4103"},
         45},
        // The next write comes on a new connection, which may reach another actuator: it reads the record first.
        {"the link lost at 35",
         [&] {
             bus->Answer("write 35", Reply::Abort);
             device.Download(L"down-1");
         },
         {"read 52", "write 52 2D4103"},
         45},
        // The DTM cannot know whether the device took the record: it reads it before it writes it.
        {"the link lost at 52",
         [&] {
             bus->Answer("write 52", Reply::Abort);
             device.Download(L"down-1");
         },
         {"read 52", "write 52 504104"},
         80},
    };
    for (const auto& [end, download, exchanged, shown] : ends) {
        SCOPED_TRACE(end);
        ReadTheTorques(device);
        ApplyOffline(device, {{77, L"45"}, {78, L"60"}, {79, L"3"}});
        download();
        Settle(device);
        EXPECT_EQ(std::stod(device.Describe(ViewType::Online, 77).Value()), shown);

        bus->Requests().Clear();
        EXPECT_EQ(device.SetValue(ViewType::Online, 78, L"65"), L"");
        device.Session(ViewType::Online, SessionCommand::Write, L"79");
        Settle(device);
        std::vector<std::string> record;
        std::ranges::copy_if(bus->Requests().Texts(), std::back_inserter(record), [](const std::string& text) {
            return rig::Matches(text, "read 52") || rig::Matches(text, "write 52");
        });
        EXPECT_EQ(record, exchanged);
    }
}

TEST_F(Session, AWriteThatConnectsAnewSendsNothingOfTheConnectionBefore)
{
    rig::Device& device = Start(Stage::Online);
    auto& heard = Listen(device).Notifications();
    ReadTheTorques(device);
    // On the new connection the write reads its record first, and then connects again.
    LoseTheLinkTwiceAfter("read 52");
    EXPECT_EQ(device.SetValue(ViewType::Online, 77, L"60"), L"");
    actuator.Set(52, Hex("5A3C05"));
    device.Session(ViewType::Online, SessionCommand::Write, L"79");
    Settle(device);
    // Nothing goes out that was read on the connection before, and the user hears that the write was not made.
    EXPECT_EQ(heard.Count("102 79"), 1u);
    EXPECT_THAT(bus->Requests().Texts(), ElementsAre("connect 17", "read 33", "read 52", "connect 17"));

    // The connection that the write made is checked before anything else is taken from it.
    EXPECT_TRUE(Read(device, L"79"));
    Settle(device);
    EXPECT_THAT(bus->Requests().Texts(),
                ElementsAre("connect 17", "read 33", "read 52", "connect 17", "read 33", "disconnect 17"));
    ASSERT_EQ(frame->Dialogs().size(), 1u);
    EXPECT_EQ(frame->Dialogs()[0].type, L"messageStop");
    EXPECT_NE(std::stod(device.Describe(ViewType::Online, 77).Value()), 100);
}

TEST_F(Session, AReadThatConnectsAnewIsNoReadUntilTheDeviceIsChecked)
{
    rig::Device& device = Start(Stage::Online);
    auto& heard = Listen(device).Notifications();
    ReadTheTorques(device);
    // The read connects again after the identity check.
    LoseTheLinkTwiceAfter("read 33");
    heard.Clear();
    EXPECT_TRUE(Read(device, L"79"));
    Settle(device);
    EXPECT_THAT(bus->Requests().Texts(),
                ElementsAre("connect 17", "read 33", "connect 17", "read 52", "read 33", "disconnect 17"));
    ASSERT_EQ(frame->Dialogs().size(), 1u);
    EXPECT_EQ(frame->Dialogs()[0].type, L"messageStop");
    EXPECT_EQ(heard.Count("550"), 1u);
    EXPECT_EQ(device.Describe(ViewType::Online, 77).controlData.ValueAt(L"//@available"), L"0");
}

TEST_F(Session, WhatAnExchangeReadsOnAConnectionThatItMadeIsShownToNoViewAheadOfTheCheck)
{
    rig::Device& device = Start(Stage::Online);
    auto& heard = Listen(device).Notifications();
    struct Case {
        const char* exchange;
        bool anotherDevice;
        std::function<void()> ask;
        std::vector<std::string> told;
    };
    const Case cases[] = {
        {"a read, another actuator", true, [&] { EXPECT_TRUE(Read(device, L"79")); }, {"550"}},
        {"a read, the same actuator", false, [&] { EXPECT_TRUE(Read(device, L"79")); }, {"550"}},
        // The entry goes with the write that was not made, once the check has forgotten what the read brought.
        {"a write that reads its record first, another actuator",
         true,
         [&] {
             EXPECT_EQ(device.SetValue(ViewType::Online, 77, L"60"), L"");
             device.Session(ViewType::Online, SessionCommand::Write, L"79");
         },
         {"100 77", "550"}},
    };
    const auto identity = actuator.Get(rig::record::kIdentity);
    for (const auto& [exchange, anotherDevice, ask, expected] : cases) {
        SCOPED_TRACE(exchange);
        actuator.Set(rig::record::kIdentity, identity);
        ReadTheTorques(device);
        // The link is lost, and the exchange's connection is lost again just after the identity check: the exchange
        // connects anew on its way, to what the check has not seen.
        frame->Calls().Clear();
        bus->AbortConnections();
        frame->Calls().Await("OnOnlineStateChanged ST1 false");
        bus->Answer("read 33", Reply::InsideThenAbort);
        bus->Rewrite("read 33", [&, anotherDevice = anotherDevice](const std::wstring& response) {
            actuator.Set(52, Hex("644B06"));
            if (anotherDevice) {
                MakeItAnotherDevice();
            }
            return response;
        });
        bus->Requests().Clear();
        const std::size_t dialogs = frame->Dialogs().size();
        heard.Clear();
        ask();
        Settle(device);
        EXPECT_THAT(bus->Requests().Texts("write"), IsEmpty());
        // Until the views have heard that the exchange failed, none of them is told a value that it read as current.
        std::vector<std::string> told;
        std::ranges::copy_if(heard.Texts(), std::back_inserter(told), [](const std::string& text) {
            return text == "100 77" || text == "100 78" || text == "100 79" || rig::Matches(text, "550");
        });
        EXPECT_EQ(told, expected);
        EXPECT_EQ(device.Describe(ViewType::Online, 77).controlData.ValueAt(L"//@available"), L"0");
        EXPECT_EQ(frame->Dialogs().size() - dialogs, anotherDevice ? 1u : 0u);
        if (!anotherDevice) {
            // The device that passed the check is read anew, and the views are told what it holds.
            EXPECT_TRUE(Read(device, L"79"));
            heard.Await("100 77");
            EXPECT_EQ(std::stod(device.Describe(ViewType::Online, 77).Value()), 100);
        }
    }
}

TEST_F(Session, AWriteQueuedWhenTheCommunicationIsReleasedGoesWithNoLaterWriteAfterReconnecting)
{
    rig::Device& device = Start(Stage::Online);
    auto& heard = Listen(device).Notifications();
    ReadTheTorques(device);
    HoldWorker(device);
    EXPECT_EQ(device.SetValue(ViewType::Online, 77, L"60"), L"");
    device.Session(ViewType::Online, SessionCommand::Write, L"79");
    EXPECT_TRUE(Ask(device.Dtm(), &IDtm::PrepareToReleaseCommunication));
    bus->AnswerHeld();
    frame->Calls().Await("OnPreparedToReleaseCommunication");
    EXPECT_TRUE(Ask(device.Dtm(), &IDtm::ReleaseCommunication));
    heard.Await("888 1");
    std::vector<std::string> told;
    std::ranges::copy_if(heard.Texts(), std::back_inserter(told), [](const std::string& text) {
        return rig::Matches(text, "102") || rig::Matches(text, "888");
    });
    // The view that asked hears that it was not written while it can still tell the user.
    EXPECT_THAT(told, ElementsAre("102 79", "888 1"));
    EXPECT_EQ(std::stod(device.Describe(ViewType::Online, 77).Value()), 80.0);

    EXPECT_THAT(EnterAndWriteTheTorques(device, 78, L"50", Link::SetAnew), ElementsAre("write 52 503204"));
}

TEST_F(Session, AWriteAskedForWhileTheCommunicationIsReleasedIsNeverSentLater)
{
    rig::Device& device = Start(Stage::Online);
    auto& heard = Listen(device).Notifications();
    for (const bool prepared : {false, true}) {
        for (const auto& [write, dropped] : WritesOfEleven(device)) {
            SCOPED_TRACE(testing::Message()
                         << (prepared ? "prepared, " : "while it waits for the worker, ") << dropped);
            Read(device, L"11");
            Settle(device);
            heard.Clear();
            bus->Requests().Clear();
            // The release waits for the worker, and the view asks meanwhile or once it is prepared.
            HoldWorker(device);
            EXPECT_TRUE(Ask(device.Dtm(), &IDtm::PrepareToReleaseCommunication));
            if (prepared) {
                bus->AnswerHeld();
                frame->Calls().Await("OnPreparedToReleaseCommunication");
            }
            EXPECT_EQ(device.SetValue(ViewType::Online, 11, L"20"), L"");
            const bool taken = device.Session(ViewType::Online, SessionCommand::Write, L"11");
            if (!prepared) {
                bus->AnswerHeld();
                frame->Calls().Await("OnPreparedToReleaseCommunication");
            }
            EXPECT_TRUE(Ask(device.Dtm(), &IDtm::ReleaseCommunication));
            rig::PumpWaiting();
            // Refused, or taken and then announced as dropped: either way the view knows that it was not written.
            if (taken) {
                EXPECT_THAT(heard.Texts(), Contains("102 11"));
            }
            EXPECT_EQ(std::stod(device.Describe(ViewType::Online, 11).Value()), 15.0);

            // Another window writes the parameter on the next connection, after a read of it.
            device.SetCommunication(bus.Get());
            Read(device, L"11");
            Settle(device);
            write();
            Settle(device);
            EXPECT_THAT(bus->Requests().Texts("write"), ElementsAre("write 11 41700000"));
            frame->Calls().Clear();
        }
    }
}

TEST_F(Session, EveryWindowShowsWhatTheNextWriteOfTheRecordSends)
{
    const rig::Device& device = Start(Stage::Online);
    // The user enters 77 = 60, and then something happens to the record; another window then enters 78 = 50 and
    // writes it.
    const struct {
        const char* then;
        std::function<void()> happen;
        double shown;
        const char* written;
    } cases[] = {
        {"the answer of a read that was under way arrives",
         [&] {
             bus->AnswerHeld();
             Settle(device);
         },
         60, "write 52 3C3204"},
        {"the window is closed with Discard and Close",
         [&] {
             device.Session(ViewType::Online, SessionCommand::Discard);
             bus->AnswerHeld();
             Settle(device);
         },
         80, "write 52 503204"},
    };
    for (const auto& [then, happen, shown, written] : cases) {
        SCOPED_TRACE(then);
        ReadTheTorques(device);
        bus->Requests().Clear();
        bus->Answer("read 52", Reply::WhenTold);
        Read(device, L"79");
        bus->Requests().Await("read 52");
        EXPECT_EQ(device.SetValue(ViewType::Online, 77, L"60"), L"");
        happen();
        EXPECT_EQ(std::stod(device.Describe(ViewType::Online, 77).Value()), shown);

        EXPECT_EQ(device.SetValue(ViewType::Online, 78, L"50"), L"");
        EXPECT_TRUE(Ask(device.Dtm(), &IParameterAccess::WriteParameterToDevice, 2, L"Other", 79, false));
        Settle(device);
        EXPECT_THAT(bus->Requests().Texts("write"), ElementsAre(written));
        actuator.Set(52, Hex("504604"));
    }
}

TEST_F(Session, TheStoredOnlineSetHoldsOnlyWhatTheDeviceHeld)
{
    const rig::Device& device = Start(Stage::Online);
    ReadTheTorques(device);
    // An entry that was never written, and a refused one; then an Apply has the project stored.
    EXPECT_EQ(device.SetValue(ViewType::Online, 77, L"60"), L"");
    EXPECT_NE(device.SetValue(ViewType::Online, 78, L"200"), L"");
    ApplyOffline(device, {{10, L"5"}});

    rig::Device& opened = Load(device.Save());
    EXPECT_EQ(std::stod(opened.Describe(ViewType::Online, 77).Value()), 80.0);
    EXPECT_EQ(std::stod(opened.Describe(ViewType::Online, 78).Value()), 70.0);

    // The actuator has been set anew since: what the project holds of it is read before a write is composed.
    actuator.Set(52, Hex("5A4604"));
    bus->Requests().Clear();
    EXPECT_THAT(EnterAndWriteTheTorques(opened, 79, L"3", Link::SetAnew), ElementsAre("write 52 5A4603"));
}

TEST_F(Session, ADownloadedValueEntersTheOnlineSetOnlyOnceTheDeviceHasTakenIt)
{
    rig::Device& device = Start(Stage::Online);
    auto& heard = Listen(device).Notifications();
    // While the download's write of the torques is on its way, the frame changes the tag, which publishes the project,
    // or a window enters a torque and is closed with Discard and Close.
    int renamed = 0;
    const struct {
        const char* meanwhile;
        std::function<void()> happen;
    } cases[] = {
        {"the project is published",
         [&] {
             EXPECT_TRUE(device.SetTagAndAddress(L"FV-" + std::to_wstring(++renamed), L"17"));
             EXPECT_EQ(std::stod(Load(device.Node().dataSet).Describe(ViewType::Online, 77).Value()), 80.0);
         }},
        {"an entry is discarded",
         [&] {
             EXPECT_EQ(device.SetValue(ViewType::Online, 77, L"60"), L"");
             device.Session(ViewType::Online, SessionCommand::Discard);
         }},
    };
    for (const auto& [meanwhile, happen] : cases) {
        for (const bool taken : {false, true}) {
            SCOPED_TRACE(testing::Message() << meanwhile << (taken ? ", then the write is taken" : ", then refused"));
            ReadTheTorques(device);
            ApplyOffline(device, {{77, L"45"}});
            bus->Answer("write 52", Reply::WhenTold);
            device.Download(L"down-1");
            bus->Requests().Await("write 52");
            happen();
            EXPECT_EQ(std::stod(device.Describe(ViewType::Online, 77).Value()), 80.0) << "the device holds 80 still";

            // What the windows heard so far has reached them.
            const rig::Marker marker;
            marker.Send(device);
            heard.Await(marker.Text());
            heard.Clear();
            bus->AnswerHeld(taken ? Reply::Inside : Reply::ErrorCode);
            Settle(device);
            EXPECT_EQ(std::stod(device.Describe(ViewType::Online, 77).Value()), taken ? 45.0 : 80.0);
            // Every window hears that the set shows something else.
            EXPECT_EQ(heard.Count("100 77"), taken ? 1u : 0u);
        }
    }
}

TEST_F(Session, ANewConnectionReadsEveryRecordBeforeAWriteIsComposedFromIt)
{
    // The actuator at the other end may be another one, or set anew: the values read on the old connection are not
    // what it holds.
    const struct {
        const char* connection;
        std::function<void(rig::Device&)> renew;
    } cases[] = {
        {"the cable is pulled and put back",
         [&](rig::Device& device) {
             bus->AbortConnections();
             const std::wstring& tag = device.SystemTag();
             frame->Calls().Await("OnOnlineStateChanged " + std::string(tag.begin(), tag.end()) + " false");
         }},
        {"an address that reaches another actuator",
         [&](rig::Device& device) {
             EXPECT_TRUE(device.SetTagAndAddress(L"FV-101", L"18"));
             bus->Answer("read 33", Reply::Empty);
             Identify(device, L"id-1");
             bus->Requests().Await("disconnect 17");
         }},
    };
    for (const auto& [connection, renew] : cases) {
        SCOPED_TRACE(connection);
        rig::Device& device = Start(Stage::Online);
        ReadTheTorques(device);
        actuator.Set(52, Hex("5A4604"));
        renew(device);
        Settle(device);
        bus->Requests().Clear();

        EXPECT_THAT(EnterAndWriteTheTorques(device, 78, L"50"), ElementsAre("write 52 5A3204"));
        actuator.Set(52, Hex("504604"));
    }
}

TEST_F(Session, AWriteThatComposesNothingIsNotAnnouncedAsWritten)
{
    rig::Device& device = Start(Stage::Online);
    auto& heard = Listen(device).Notifications();
    // The motor's temperature is only ever read.
    device.Session(ViewType::Online, SessionCommand::Write, L"66");
    EXPECT_TRUE(Ask(device.Dtm(), &IParameterAccess::WriteParameterToDevice, 2, L"View", 66, false));
    Settle(device);
    EXPECT_THAT(bus->Requests().Texts("write"), IsEmpty());
    EXPECT_EQ(heard.Count("101"), 0u);
    EXPECT_THAT(heard.Texts("102"), ElementsAre("102 66", "102 66 View"));
}

TEST_F(Session, AViewWithoutADeviceIsRefusedEveryReadAndWrite)
{
    rig::Device& device = Start(Stage::Online);
    Settle(device);
    bus->Requests().Clear();
    const auto byName = [&device](auto method, long view) {
        return Ask(device.Dtm(), method, view, L"View", 11, false);
    };
    const auto bySession = [&device](long view, SessionCommand command) {
        return Ask(device.Dtm(), &IParameterAccess::ManageEditSession, view, static_cast<long>(command), L"11");
    };
    for (const long view : {1L, 3L, 5L}) {
        SCOPED_TRACE(testing::Message() << "view type " << view);
        EXPECT_FALSE(byName(&IParameterAccess::WriteParameterToDevice, view));
        EXPECT_FALSE(bySession(view, SessionCommand::Write));
        EXPECT_FALSE(byName(&IParameterAccess::ReadParameterFromDevice, view));
        EXPECT_FALSE(bySession(view, SessionCommand::Read));
    }
    Settle(device);
    EXPECT_THAT(bus->Requests().Texts(), IsEmpty());
    EXPECT_EQ(device.Info(L"modifiedInDevice"), L"0");
}

TEST_F(Session, ReadsEachRecordOnceAndWritesFirst)
{
    const rig::Device& device = Start(Stage::Online);
    HoldWorker(device);
    // The offline view's read reaches no device: refused, it keeps no online read of the record from the bus.
    EXPECT_FALSE(device.Session(ViewType::Offline, SessionCommand::Read, L"25"));
    for (const wchar_t* id : {L"79", L"25", L"79"}) {
        EXPECT_TRUE(Read(device, id));
    }
    EXPECT_FALSE(ReadAs(device, L"View", 79));
    EXPECT_EQ(device.SetValue(ViewType::Online, 10, L"5"), L"");
    EXPECT_TRUE(device.Session(ViewType::Online, SessionCommand::Write, L"10"));
    EXPECT_EQ(ResultOf([&] { Read(device, L"ten"); }), E_FAIL);

    bus->AnswerHeld();
    Settle(device);
    EXPECT_THAT(bus->Requests().Texts(), ElementsAre("read 24", "write 10 40A00000", "read 52", "read 25"));
}

TEST_F(Session, WritesGoOutInTheOrderAskedAheadOfTheReadsThatWait)
{
    const rig::Device& device = Start(Stage::Online);
    HoldWorker(device);
    Read(device, L"25");
    EXPECT_EQ(device.SetValue(ViewType::Online, 10, L"5"), L"");
    device.Session(ViewType::Online, SessionCommand::Write, L"10");
    EXPECT_EQ(device.SetValue(ViewType::Online, 11, L"20"), L"");
    EXPECT_TRUE(Ask(device.Dtm(), &IParameterAccess::WriteParameterToDevice, 2, L"View", 11, true));
    device.Session(ViewType::Online, SessionCommand::Write, L"3");
    Read(device, L"79");

    bus->AnswerHeld();
    Settle(device);
    // 3 has no entry, and what the actuator holds of it is read before it is written.
    EXPECT_THAT(bus->Requests().Texts(), ElementsAre("read 24", "write 10 40A00000", "write 11 41A00000", "read 3",
                                                     "write 3 00", "read 25", "read 52"));
}

TEST_F(Session, OnGoingOnlineTheIdentityRecordIsReadOnceForTheDtmAndTheViews)
{
    rig::Device& device = Start(Stage::CommunicationSet);
    auto& heard = Listen(device).Notifications();
    bus->Answer("read 33", Reply::WhenTold);
    device.Session(ViewType::Online, SessionCommand::Retry);
    bus->Requests().Await("read 33");
    EXPECT_TRUE(Read(device, L"42"));
    bus->AnswerHeld();
    heard.Await("100 42");
    Settle(device);
    // The identity check, then the read that the DTM queued on going online.
    EXPECT_THAT(bus->Requests().Texts(), ElementsAre("connect 17", "read 33", "read 33"));
}

TEST_F(Session, OnGoingOnlineAFullQueueTakesNoReadOfTheIdentityRecord)
{
    const rig::Device& device = Start(Stage::CommunicationSet);
    bus->Answer("connect", Reply::WhenTold);
    device.Session(ViewType::Online, SessionCommand::Retry);
    bus->Requests().Await("connect 17");
    int taken = 0;
    while (taken < 100 && device.Session(ViewType::Online, SessionCommand::Retry)) {
        ++taken;
    }
    bus->AnswerHeld();
    Settle(device);
    EXPECT_THAT(bus->Requests().Texts(), ElementsAre("connect 17", "read 33"));
}

TEST_F(Session, AReadThatIsUnderWayDoesNotReplaceTheValueOfAQueuedWrite)
{
    const rig::Device& device = Start(Stage::Online);
    actuator.Set(10, Hex("40200000"));
    bus->Answer("read 10", Reply::WhenTold);
    Read(device, L"10");
    bus->Requests().Await("read 10");

    // Each write takes the value when it runs, so the first already sends the newest, and the second sends it again:
    // the device is never left with the older value.
    for (const wchar_t* value : {L"4", L"5"}) {
        EXPECT_EQ(device.SetValue(ViewType::Online, 10, value), L"");
        device.Session(ViewType::Online, SessionCommand::Write, L"10");
    }
    Read(device, L"10");
    bus->AnswerHeld();
    Settle(device);
    EXPECT_THAT(bus->Requests().Texts(), ElementsAre("read 10", "write 10 40A00000", "write 10 40A00000", "read 10"));
}

TEST_F(Session, AnEntryOutlastsAnEarlierReadButNotALaterOne)
{
    rig::Device& device = Start(Stage::Online);
    actuator.Set(52, Hex("504604"));
    bus->Answer("read 52", Reply::WhenTold);
    Read(device, L"79");
    bus->Requests().Await("read 52");
    EXPECT_EQ(device.SetValue(ViewType::Online, 77, L"60"), L"");
    bus->AnswerHeld();
    Settle(device);
    device.Session(ViewType::Online, SessionCommand::Write, L"79");
    Settle(device);

    EXPECT_EQ(device.SetValue(ViewType::Online, 77, L"90"), L"");
    Read(device, L"79");
    Settle(device);
    EXPECT_THAT(EnterAndWriteTheTorques(device, 78, L"50"), ElementsAre("write 52 3C4604", "write 52 3C3204"));
}

TEST_F(Session, AnEntryThatGaveWayForAReadIsNotShownWhileTheNextWriteSendsTheDevicesValue)
{
    const rig::Device& device = Start(Stage::Online);
    ReadTheTorques(device);
    HoldWorker(device);
    EXPECT_EQ(device.SetValue(ViewType::Online, 77, L"60"), L"");
    EXPECT_TRUE(Read(device, L"79"));
    // Another window's write of the record overtakes the read in the queue.
    EXPECT_EQ(device.SetValue(ViewType::Online, 78, L"50"), L"");
    device.Session(ViewType::Online, SessionCommand::Write, L"79");
    const double shown = std::stod(device.Describe(ViewType::Online, 77).Value());
    bus->AnswerHeld();
    Settle(device);
    EXPECT_THAT(bus->Requests().Texts("write"), ElementsAre("write 52 503204"));
    EXPECT_EQ(shown, 80);
}

TEST_F(Session, ARefusedValueSlipsIntoNoWrite)
{
    rig::Device& device = Start(Stage::Online);
    HoldWorker(device);
    EXPECT_EQ(device.SetValue(ViewType::Online, 10, L"5"), L"");
    device.Session(ViewType::Online, SessionCommand::Write, L"10");
    EXPECT_NE(device.SetValue(ViewType::Online, 10, L"5000"), L"");
    bus->AnswerHeld();
    Settle(device);

    ReadTheTorques(device);
    EXPECT_NE(device.SetValue(ViewType::Online, 77, L"200"), L"");
    EXPECT_NE(device.SetValue(ViewType::Online, 77, L"201"), L"");
    EXPECT_THAT(EnterAndWriteTheTorques(device, 78, L"50"), ElementsAre("write 10 40A00000", "write 52 503204"));
}

TEST_F(Session, RefusesTheTwentyFirstRequest)
{
    const rig::Device& device = Start(Stage::Online);
    HoldWorker(device);
    int taken = 0;
    while (taken < 100 && device.Session(ViewType::Online, SessionCommand::Retry)) {
        ++taken;
    }
    EXPECT_EQ(taken, 20);
    EXPECT_TRUE(device.Session(ViewType::Online, SessionCommand::AcceptedNoOperation));
}

TEST_F(Session, AbortsTheRequestsOfOneViewOrOfAll)
{
    rig::Device& device = Start(Stage::Online);
    auto& heard = Listen(device).Notifications();
    HoldWorker(device);
    EXPECT_TRUE(ReadAs(device, L"A", 10));
    EXPECT_TRUE(Read(device, L"25"));
    EXPECT_TRUE(ReadAs(device, L"B", 26, /*pushFront*/ true));
    EXPECT_TRUE(Ask(device.Dtm(), &IParameterAccess::WriteParameterToDevice, 2, L"A", 10, false));
    EXPECT_TRUE(Ask(device.Dtm(), &IParameterAccess::AbortReadRequests, L"A", false));
    EXPECT_TRUE(Ask(device.Dtm(), &IParameterAccess::AbortWriteRequests, L"B", true));
    bus->AnswerHeld();
    Settle(device);
    EXPECT_THAT(bus->Requests().Texts(), ElementsAre("read 24", "read 26", "read 25"));
    // The writes that were taken back are announced, so that the view that asked knows that they were not written.
    EXPECT_THAT(heard.Texts("102"), ElementsAre("102 10 A"));

    bus->Requests().Clear();
    heard.Clear();
    HoldWorker(device);
    Read(device, L"10");
    device.Session(ViewType::Online, SessionCommand::Write, L"10");
    device.Session(ViewType::Online, SessionCommand::AbortReads);
    device.Session(ViewType::Online, SessionCommand::AbortWrites);
    Read(device, L"10");
    bus->AnswerHeld();
    Settle(device);
    EXPECT_THAT(bus->Requests().Texts(), ElementsAre("read 24", "read 10"));
    EXPECT_THAT(heard.Texts("102"), ElementsAre("102 10"));
    EXPECT_EQ(heard.Count("101"), 0u);

    // A window asks by its user interface's ProgID and a tag of its own: what is taken back of that user interface is
    // taken back of each of its windows, and of no other user interface.
    bus->Requests().Clear();
    heard.Clear();
    HoldWorker(device);
    EXPECT_TRUE(Ask(device.Dtm(), &IParameterAccess::WriteParameterToDevice, 2, L"A#1", 10, false));
    EXPECT_TRUE(Ask(device.Dtm(), &IParameterAccess::WriteParameterToDevice, 2, L"AB", 11, false));
    EXPECT_TRUE(Ask(device.Dtm(), &IParameterAccess::AbortWriteRequests, L"A", false));
    bus->AnswerHeld();
    Settle(device);
    EXPECT_THAT(heard.Texts("102"), ElementsAre("102 10 A#1"));
    EXPECT_EQ(bus->Requests().Count("write 10"), 0u);
    EXPECT_EQ(bus->Requests().Count("write 11"), 1u);
}

TEST_F(Session, AFailedReadIsReportedOnceAndTakesTheQueuedReadsWithIt)
{
    rig::Device& device = Start(Stage::Online);
    auto& heard = Listen(device).Notifications();
    for (const Reply fault : {Reply::Empty, Reply::Short, Reply::NotHexadecimal, Reply::ErrorCode,
                              Reply::CommunicationError, Reply::NotXml, Reply::Abort}) {
        SCOPED_TRACE(static_cast<int>(fault));
        HoldWorker(device);
        Read(device, L"25");
        bus->AnswerHeld(fault);
        Settle(device);
        EXPECT_EQ(heard.Count("550"), 1u);
        EXPECT_EQ(heard.Count("100 24"), 0u);
        EXPECT_EQ(bus->Requests().Count("read 25"), 0u);

        Read(device, L"25");
        heard.Await("100 25");
        Settle(device);
        heard.Clear();
        bus->Requests().Clear();
    }
}

TEST_F(Session, AFailedWriteAndAReadWithoutCommunicationAreReported)
{
    rig::Device& device = Start(Stage::Online);
    auto& heard = Listen(device).Notifications();
    bus->Answer("write", Reply::ErrorCode);
    device.Session(ViewType::Online, SessionCommand::Write, L"10");
    heard.Await("550");
    EXPECT_EQ(device.Info(L"modifiedInDevice"), L"0");

    device.ReleaseCommunication();
    heard.Await("888 1");
    heard.Await("999 2");
    device.Session(ViewType::Online, SessionCommand::Retry);
    Read(device, L"10");
    Settle(device);
    EXPECT_EQ(heard.Count("550"), 2u);
    EXPECT_THAT(frame->Dialogs(), IsEmpty());

    EXPECT_FALSE(ReadAs(device, L"View", 10));
    heard.Await("100 10");
}

TEST_F(Session, AWrongDeviceGetsOneDialogAndNoWrite)
{
    rig::Device& device = Start(Stage::CommunicationSet);
    auto& heard = Listen(device).Notifications();
    MakeItAnotherDevice();

    device.Session(ViewType::Online, SessionCommand::Write, L"10");
    Settle(device);
    EXPECT_THAT(bus->Requests().Texts(), ElementsAre("connect 17", "read 33", "disconnect 17"));
    ASSERT_EQ(frame->Dialogs().size(), 1u);
    EXPECT_EQ(frame->Dialogs()[0].type, L"messageStop");
    EXPECT_EQ(heard.Count("550"), 1u);
    EXPECT_THAT(heard.Texts("100"), IsEmpty());
    // What the refused device told of its manufacturer and type is not shown as what the device holds.
    for (const ULONG id : {38, 39}) {
        EXPECT_EQ(device.Describe(ViewType::Online, id).controlData.ValueAt(L"//@available"), L"0") << id;
    }

    device.Session(ViewType::Online, SessionCommand::Retry);
    Settle(device);
    EXPECT_EQ(frame->Dialogs().size(), 2u);
    EXPECT_EQ(heard.Count("550"), 1u);
}

TEST_F(Session, ADeviceThatATransferHasConnectedIsCheckedAgainBeforeAWrite)
{
    const rig::Device& device = Start(Stage::Online);
    Settle(device);
    bus->AbortConnections();
    frame->Calls().Await("OnOnlineStateChanged ST1 false");
    MakeItAnotherDevice();

    device.Upload(L"up-1");
    frame->Calls().Await("OnUploadFinished up-1 false");
    device.Session(ViewType::Online, SessionCommand::Write, L"10");
    Settle(device);
    EXPECT_THAT(actuator.Writes().Texts(), IsEmpty());
}

TEST_F(Session, IdentifyShowsItsVerdictAndFinishesEitherWay)
{
    const rig::Device& device = Start(Stage::CommunicationSet);
    EXPECT_TRUE(Identify(device, L"id-1"));
    frame->Calls().Await("OnInvokedFunctionFinished id-1 true");
    Settle(device);
    MakeItAnotherDevice();
    EXPECT_TRUE(Identify(device, L"id-2"));
    frame->Calls().Await("OnInvokedFunctionFinished id-2 true");

    EXPECT_THAT(frame->Dialogs(), ElementsAre(testing::Field(&rig::UserMessage::type, L"messageInformation"),
                                              testing::Field(&rig::UserMessage::type, L"messageStop")));
    EXPECT_EQ(bus->OpenConnections(), 0u);
}

TEST_F(Session, AnIdentityCheckThatTheFrameAsksForWhileItAnswersTheWorkerEndsAtOnce)
{
    // The worker waits for the frame's answer to the save request at the end of an upload: a check asked for there
    // could run only after it, and a frame that waited for its end would wait for ever.
    const rig::Device& device = Start(Stage::CommunicationSet);
    constexpr std::chrono::seconds kFrameWaits{2};
    const std::string end = "OnInvokedFunctionFinished id-1";
    std::vector<std::string> heardInside;
    frame->During("SaveRequest " + text::ToUtf8(device.SystemTag()), [&] {
        EXPECT_TRUE(Identify(device, L"id-1"));
        (void)rig::PumpUntil([&] { return frame->Calls().Count(end) > 0; }, kFrameWaits);
        heardInside = frame->Calls().Texts(end);
    });
    EXPECT_TRUE(device.Upload(L"up-1"));
    frame->Calls().Await("OnUploadFinished up-1 true");
    Settle(device);
    frame->Recover();

    EXPECT_THAT(heardInside, ElementsAre(end + " false"));
    EXPECT_EQ(frame->Calls().Count(end), 1u) << "it ran after all";
    EXPECT_THAT(frame->Calls().Texts("OnErrorMessage"),
                Contains(testing::HasSubstr("Nothing that works with the device can start while the DTM waits")));
    EXPECT_TRUE(Identify(device, L"id-2"));
    frame->Calls().Await("OnInvokedFunctionFinished id-2 true");
}

TEST_F(Session, WorkThatTheFrameAsksForWhileItHearsOfTheConnectionEndsAtOnce)
{
    // The change of the online state comes with the master's answer, which the worker waits for: work asked for while
    // the frame hears of it could run only after it, and a frame that waited there for its end would wait for ever.
    constexpr std::chrono::seconds kFrameWaits{2};
    const struct {
        const char* name;
        bool online;
        bool identify;
        bool abort;
    } cases[] = {
        {"an identity check when the upload has connected", true, true, false},
        {"an upload when the upload has connected", true, false, false},
        {"an identity check when the master has aborted the upload", false, true, true},
    };
    for (const auto& [name, online, identify, abort] : cases) {
        SCOPED_TRACE(name);
        rig::Device& device = Start(Stage::CommunicationSet);
        frame->Calls().Clear();
        const std::string end = identify ? "OnInvokedFunctionFinished asked" : "OnUploadFinished asked";
        const auto ask = [&](const wchar_t* invokeId) {
            return identify ? Identify(device, invokeId) : device.Upload(invokeId);
        };
        std::optional<bool> taken;
        std::vector<std::string> heardInside;
        const std::string event =
            "OnOnlineStateChanged " + text::ToUtf8(device.SystemTag()) + (online ? " true" : " false");
        frame->During(event, [&] {
            taken = ask(L"asked");
            (void)rig::PumpUntil([&] { return frame->Calls().Count(end) > 0; }, kFrameWaits);
            heardInside = frame->Calls().Texts(end);
        });
        if (abort) {
            bus->Answer("read 53", Reply::Abort);
        }
        EXPECT_TRUE(device.Upload(L"up-1"));
        frame->Calls().Await(std::string("OnUploadFinished up-1 ") + (abort ? "false" : "true"));
        Settle(device);
        frame->Recover();

        // The check is taken and ends as failed; the transfer is refused.
        EXPECT_EQ(taken, identify);
        EXPECT_EQ(heardInside, identify ? std::vector{end + " false"} : std::vector<std::string>{});
        EXPECT_EQ(frame->Calls().Count(end), identify ? 1u : 0u) << "it ran after all";
        EXPECT_THAT(frame->Calls().Texts("OnErrorMessage"),
                    Contains(testing::HasSubstr("Nothing that works with the device can start while the DTM waits")));
        EXPECT_TRUE(ask(L"again")) << "asked for once the frame has answered";
        frame->Calls().Await((identify ? "OnInvokedFunctionFinished" : "OnUploadFinished") +
                             std::string(" again true"));
        Settle(device);
    }
}

TEST_F(Session, AnOfflineSessionStartDoesNotSwallowTheOnlineOne)
{
    const rig::Device& device = Start(Stage::CommunicationSet);
    device.Session(ViewType::Offline, SessionCommand::Start);
    device.Session(ViewType::Online, SessionCommand::Start);
    bus->Requests().Await("read 33");
    Settle(device);
}

TEST_F(Session, ReleasingTheCommunicationFlushesTheQueueAndLeavesNothingPending)
{
    rig::Device& device = Start(Stage::Online);
    HoldWorker(device);
    Read(device, L"10");
    device.Session(ViewType::Online, SessionCommand::Start);
    Identify(device, L"id-1");

    EXPECT_TRUE(Ask(device.Dtm(), &IDtm::PrepareToReleaseCommunication));
    EXPECT_EQ(frame->Calls().Count("OnInvokedFunctionFinished id-1 false"), 1u);
    EXPECT_FALSE(device.Upload(L"up-1"));
    bus->AnswerHeld();
    frame->Calls().Await("OnPreparedToReleaseCommunication");
    EXPECT_THAT(bus->Requests().Texts(), ElementsAre("read 24", "disconnect 17"));

    EXPECT_TRUE(Ask(device.Dtm(), &IDtm::ReleaseCommunication));
    device.SetCommunication(bus.Get());
    device.Session(ViewType::Online, SessionCommand::Start);
    bus->Requests().Await("read 33");
    Read(device, L"10");
    bus->Requests().Await("read 10");
}

TEST_F(Session, AnAddressThatTheFrameGivesAfterTheChannelIsTheOneThatTheDeviceIsReachedAt)
{
    rig::Device& device = Start(Stage::CommunicationSet);
    EXPECT_TRUE(device.SetTagAndAddress(L"FV-101", L"18"));
    Read(device, L"10");
    bus->Requests().Await("connect 18");
    EXPECT_EQ(bus->Requests().Await("read 10").busAddress, 18);
    Settle(device);
    EXPECT_EQ(bus->Requests().Count("connect 17"), 0u);
}

TEST_F(Session, ANewAddressEndsTheConnectionToTheOldOne)
{
    rig::Device& device = Start(Stage::Online);
    EXPECT_TRUE(device.SetTagAndAddress(L"FV-101", L"18"));
    // The connection ends at the address that it was opened with, and the next one reaches the new station.
    Read(device, L"10");
    bus->Requests().Await("disconnect 17");
    bus->Requests().Await("connect 18");
    EXPECT_EQ(bus->Requests().Await("read 10").busAddress, 18);
    Settle(device);

    // A failed identity check closes the connection too.
    bus->Answer("read 33", Reply::Empty);
    Identify(device, L"id-1");
    bus->Requests().Await("disconnect 18");
    Read(device, L"10");
    bus->Requests().Await("connect 18");
    EXPECT_EQ(bus->Requests().Await("read 10").busAddress, 18);
    Settle(device);
}

} // namespace
