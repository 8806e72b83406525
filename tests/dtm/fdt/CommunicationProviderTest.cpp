/*
 * Drives an FDT communication provider and the classes it rests on against a scripted parent. Most
 * tests set the parent's reaction with `bus->Answer`, send a request through `provider`, and then
 * either let the fake answer or call `bus->sink` themselves. The answer goes through the sink to
 * the connection and is collected under its invoke id with `Wait`. The reaction has to be set
 * before the request, because the parent may answer while the request is still being made. What
 * the parent was asked is read from `bus->Requests()`, and what reached the DTM from `host.calls`.
 */
#include "dtm/fdt/communication/Connection.h"
#include "dtm/fdt/communication/EventSink.h"
#include "dtm/fdt/communication/IdGenerator.h"
#include "dtm/fdt/communication/LateConnects.h"
#include "dtm/foundation/errors/Catch.h"
#include "dtm/foundation/threading/GIT.h"
#include "platform/com/Apartment.h"
#include "platform/com/Error.h"
#include "platform/text/Encoding.h"
#include "platform/thread/Event.h"
#include "platform/thread/MessageWait.h"
#include "platform/thread/Thread.h"
#include "rig/common/Ask.h"
#include "tests/dtm/fdt/CommunicationTest.h"
#include "tests/dtm/support/Failures.h"
#include "tests/dtm/support/LogWatch.h"

#include <gmock/gmock.h>

using rig::Ask;
using rig::Reply;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

using Events = IFdtCommunicationEvents;

// Makes an item that already carries its answer, so the buffer can be filled without a provider or
// a parent.
RequestItem Answer(RequestKind kind, std::wstring_view invokeId, std::wstring_view response)
{
    RequestItem item(kind, invokeId);
    item.SetResponse(response);
    return item;
}

TEST(ResponseBufferTest, KeepsEarlyAnswersForThePatternThatAsks)
{
    CResponseBuffer buffer;
    // The timeout of 0 makes this a look without waiting. The pattern is taken by value because a
    // successful wait writes the answer into it.
    const auto take = [&](RequestItem pattern) {
        return buffer.Wait(pattern, 0) == WaitResult::Received ? pattern.GetResponse() : L"none";
    };
    buffer.AddResponse(Answer(RequestKind::Connect, L"a", L"1"));
    buffer.AddResponse(Answer(RequestKind::Transaction, L"b", L"2"));
    buffer.AddResponse(Answer(RequestKind::Transaction, L"b", L"3"));
    buffer.AddResponse(Answer(RequestKind::Disconnect, L"c", L"4"));

    // Ids are compared with their case, so "B" misses "b". Of the two answers under "b" the older,
    // "2", comes out first and is removed. An empty id matches whatever id is there, so the
    // disconnect pattern finds "4" under "c". With "a" discarded, "3" is all that the unrestricted
    // pattern can still find.
    EXPECT_EQ(take({RequestKind::Any, L"B"}), L"none");
    EXPECT_EQ(take({RequestKind::Any, L"b"}), L"2");
    EXPECT_EQ(take({RequestKind::Disconnect, L""}), L"4");
    buffer.DiscardResponse(L"a");
    EXPECT_EQ(take({}), L"3");

    // A disabled buffer turns new answers away and ends a wait at once, even an endless one.
    // Without that, a caller waiting while the connection goes down would hang.
    buffer.SetEnabled(false);
    EXPECT_FALSE(buffer.AddResponse(Answer(RequestKind::Connect, L"d", L"5")));
    RequestItem any;
    EXPECT_EQ(buffer.Wait(any, INFINITE), WaitResult::Cancelled);
}

TEST(ResponseBufferTest, ASecondCallerLeavesTheFirstUndisturbed)
{
    CResponseBuffer buffer;
    // Pumping lets the posted body run inside the first wait on this same thread, which puts two
    // callers into the buffer at once.
    buffer.SetMessagePumping(true);
    rig::Dispatcher duringTheWait;
    duringTheWait.Post([&] {
        // The second caller is refused rather than queued. With an endless timeout, queueing it
        // here would block the thread that the first wait needs in order to return.
        RequestItem second(RequestKind::Any, L"b");
        EXPECT_EQ(buffer.Wait(second, INFINITE), WaitResult::AlreadyWaiting);
        buffer.AddResponse(Answer(RequestKind::Transaction, L"a", L"1"));
        // The first has its answer, but has not woken yet.
        buffer.Wait(second, 0);
    });
    RequestItem first(RequestKind::Any, L"a");
    // The second caller's two attempts must neither take the answer "1" nor end the registration
    // of this wait, or the first caller would not get its result.
    EXPECT_EQ(buffer.Wait(first, INFINITE), WaitResult::Received);
    EXPECT_EQ(first.GetResponse(), L"1");
}

// Traced: "1.21" gives major 1, then 2 and 1, and leaves the fourth part alone. "2.0123" uses 0, 1
// and 2 and drops the 3. In "1.2.1" the digits start after the second point, so the minor part is
// 1 and the middle 2 is lost. A character that is no digit counts as 0, as in "1.x3". Without a
// point or a readable major part, nothing is changed.
TEST(SchemaVersionTest, TakesOneDigitForEachPartAfterTheLastPoint)
{
    // The major part is a signed number.
    const std::pair<const wchar_t*, SchemaVersion> cases[] = {
        {L"1.21", {1, 2, 1, 9}}, {L"2.0123", {2, 0, 1, 2}}, {L"1.2.1", {1, 1, 9, 9}},        {L"1.x3", {1, 0, 3, 9}},
        {L"121", {9, 9, 9, 9}},  {L"x.1", {9, 9, 9, 9}},    {L"2147483648.1", {9, 9, 9, 9}},
    };
    for (const auto& [text, expected] : cases) {
        // Starting from nines shows which parts the parser wrote: a 9 that survives was left
        // untouched, not set to zero.
        SchemaVersion version{9, 9, 9, 9};
        version.Parse(text);
        EXPECT_EQ(version, expected) << text;
    }
}

TEST(IdGeneratorTest, SkipsZeroAndWritesBareGuids)
{
    // Two steps before the wrap: the first id is 0xFFFFFFFF, the next step would give 0, and that
    // is passed over for 1.
    std::atomic<std::uint32_t> counter = 0xFFFFFFFE;
    CIdGenerator generator(counter);
    EXPECT_EQ(generator.GetId(), 0xFFFFFFFF);
    EXPECT_EQ(generator.GetId(), 1u);

    const std::wstring guid = CIdGenerator::NewGuidText();
    // 32 hexadecimal digits and 4 hyphens. Surrounding braces would make it 38, and the character
    // check below also rules out capitals.
    EXPECT_EQ(guid.size(), 36u);
    EXPECT_EQ(guid.find_first_not_of(L"0123456789abcdef-"), guid.npos);
    EXPECT_NE(guid, CIdGenerator::NewGuidText());
}

// Adds short forms of the usual requests with fixed texts, so that a test states just the parent's
// reaction and the outcome. The parent, the host and the provider come from the base fixture.
class CommunicationProviderTest : public CommunicationTest {
protected:
    // Sends the connect under the fixed id "connect-id". With `Reply::Inside` the answer is there
    // when this returns; with the other reactions the test has to bring it about or do without.
    void RequestConnection(Reply reply)
    {
        bus->Answer("connect", reply);
        provider->ConnectRequest(L"connect-id", L"P", L"<FDT><ConnectRequest busAddress='1'/></FDT>",
                                 [](std::wstring_view reference) {
                                     return L"<FDT><DisconnectRequest busAddress='1' communicationReference='" +
                                            std::wstring(reference) + L"'/></FDT>";
                                 });
    }

    // Brings the provider online and throws away the calls this made to the DTM, so later
    // expectations on `host.calls` start empty. A failed assertion leaves this helper but not the
    // test that called it.
    void Connect()
    {
        RequestConnection(Reply::Inside);
        ASSERT_EQ(Wait(L"connect-id"), WaitResult::Received);
        host.calls.Take();
    }

    // The parent stays silent, so the test delivers answers through the sink when it wants them.
    // The provider must be connected, as the request names its current reference. `keepPending`
    // leaves the request open after an answer or a timeout.
    void RequestRead(std::wstring_view invokeId, bool keepPending = false)
    {
        bus->Answer("read", Reply::Never);
        provider->TransactionRequest(invokeId,
                                     L"<FDT><ReadRequest slot='0' index='1' communicationReference='" +
                                         provider->GetCommunicationReference() + L"'/></FDT>",
                                     keepPending);
    }

    // With the default timeout of 0 this just looks for an answer that has already come. On
    // `Received` the answer is in `record`.
    WaitResult Wait(std::wstring_view invokeId, std::uint32_t timeoutMs = 0)
    {
        return provider->WaitForResponse(invokeId, record, timeoutMs);
    }

    // Filled by `Wait`, so a test has to read it before it waits for the next answer.
    RequestItem record;
};

TEST_F(CommunicationProviderTest, ChecksARequestBeforeTheFrameSeesIt)
{
    // `CodeOf` turns a failure into its number and gives 0 when there is none. The first calls use
    // a provider that was not initialized; the ones after them use the fixture's, which is
    // initialized but not yet connected.
    EXPECT_EQ(CodeOf([] { CCommunicationProvider().Abort(L""); }), 528);
    EXPECT_EQ(CodeOf([] { CCommunicationProvider().Initialize(nullptr); }), 551);
    EXPECT_EQ(CodeOf([&] { CCommunicationProvider().Initialize(&host.status); }), 551);
    EXPECT_EQ(CodeOf([&] { RequestRead(L"a"); }), 546);
    EXPECT_EQ(CodeOf([&] { provider->SequenceBegin(L""); }), 546);
    EXPECT_THAT(provider->GetSupportedProtocols(), HasSubstr(L"Profibus DP/V1"));

    Connect();
    // The provider holds one connection at a time, so a second connect fails while the first is
    // open.
    EXPECT_EQ(CodeOf([&] { RequestConnection(Reply::Inside); }), 2402);
    EXPECT_EQ(CodeOf([&] { provider->SequenceBegin(L""); }), 0);
    EXPECT_EQ(CodeOf([&] { provider->SequenceStart(L""); }), 567);
    EXPECT_EQ(CodeOf([&] { provider->SequenceEnd(L""); }), 549);
    // The DTM is asked whether it may disconnect before the parent is, so its refusal leaves the
    // connection open and sends nothing.
    host.status.refused = {DTMCondition::DisconnectRequest};
    EXPECT_EQ(CodeOf([&] { provider->DisconnectRequest(L"b", L""); }), 525);
    WithdrawParent();
    EXPECT_EQ(CodeOf([&] { RequestRead(L"c"); }), 542);

    // The one request is that of `Connect`; the refused ones stopped short of the parent and
    // changed nothing in the DTM.
    EXPECT_THAT(bus->Requests().Names(), ElementsAre("connect"));
    EXPECT_THAT(host.calls.Get(), ElementsAre());
}

TEST_F(CommunicationProviderTest, TakesTheParentsVersionAndEitherFormOfReference)
{
    // The id comes back in capitals and must still match "connect-id", though the buffer itself
    // tells case apart. The reference is a prefixed attribute here, while other tests give it
    // without a prefix.
    const auto answer = [&](const std::wstring& version) {
        Ask(bus->sink, &IFdtCommunicationEvents2::OnConnectResponse2, L"CONNECT-ID",
            L"<FDT xmlns:i='x-schema:DTMInformationSchema.xml'>" + version + L"</FDT>",
            L"<FDT xmlns:fftypes='x-schema:Types.xml'><Answer fftypes:communicationReference='R'/></FDT>");
    };
    RequestConnection(Reply::Never);
    // An answer without a version does not complete the connect. The request stays open, so the
    // next answer under the same id can still finish it.
    answer(L"");
    EXPECT_EQ(provider->GetConnectionState(), ConnectionState::GoingOnline);

    // The missing build attribute counts as 0, hence {1, 2, 1, 0}.
    answer(L"<i:FDTVersion major='1' minor='2' release='1'/>");
    EXPECT_EQ(Wait(L"connect-id"), WaitResult::Received);
    EXPECT_EQ(provider->GetParentFdtVersion(), (SchemaVersion{1, 2, 1, 0}));
    EXPECT_EQ(provider->GetCommunicationReference(), L"R");
    EXPECT_TRUE(provider->IsOnline());
}

TEST_F(CommunicationProviderTest, TheNullReferenceIsNoConnection)
{
    RequestConnection(Reply::Never);
    Ask(bus->sink, &Events::OnConnectResponse, L"connect-id",
        L"<FDT communicationReference='00000000-0000-0000-0000-000000000000'/>");
    // The caller still gets the answer although the connection failed, so `Received` alone does
    // not mean online: the state has to be checked as well.
    EXPECT_EQ(Wait(L"connect-id"), WaitResult::Received);
    EXPECT_EQ(provider->GetConnectionState(), ConnectionState::Failed);
    EXPECT_EQ(provider->GetCommunicationReference(), L"");
}

TEST_F(CommunicationProviderTest, OnlyAKeptRequestOutlivesItsAnswerAndItsTimeout)
{
    Connect();
    RequestRead(L"once");
    RequestRead(L"kept", true);
    // The timeout closes "once", so both later answers to it find nobody. "kept" stays open
    // through the timeout.
    EXPECT_EQ(Wait(L"once"), WaitResult::Timeout);
    EXPECT_EQ(Wait(L"kept"), WaitResult::Timeout);

    // The second round is the one that shows "kept" surviving its first answer as well.
    for (const std::wstring text : {L"first", L"second"}) {
        Ask(bus->sink, &Events::OnTransactionResponse, L"once", text);
        Ask(bus->sink, &Events::OnTransactionResponse, L"kept", text);
        EXPECT_EQ(Wait(L"once"), WaitResult::Timeout);
        EXPECT_EQ(Wait(L"kept"), WaitResult::Received);
        EXPECT_EQ(record.GetResponse(), text);
    }
}

TEST_F(CommunicationProviderTest, ClosesTheConnectionOfAConnectThatNobodyWaitsForAnyMore)
{
    const auto timeOut = [&] { EXPECT_EQ(Wait(L"connect-id", kBriefly), WaitResult::Timeout); };
    // Each case says how the connect is given up, how the parent then treats the disconnect, and
    // which requests it must have seen. A disconnect that is refused or fails is followed by an
    // abort, so the connection is closed either way.
    const struct {
        const char* givenUp;
        std::function<void()> giveUp;
        Reply disconnect;
        std::vector<std::string> requests;
    } cases[] = {
        {"by its wait", timeOut, Reply::Later, {"connect", "disconnect"}},
        {"by its wait, and the disconnect refused", timeOut, Reply::Refuse, {"connect", "disconnect", "abort"}},
        {"by Terminate, and the disconnect failed",
         [&] { provider->Terminate(); },
         Reply::Fail,
         {"connect", "disconnect", "abort"}},
        {"with the provider", [&] { provider.reset(); }, Reply::Later, {"connect", "disconnect"}},
    };
    for (const auto& [givenUp, giveUp, disconnect, requests] : cases) {
        // Needed after the Terminate case; a connect that merely timed out leaves the provider
        // initialized.
        if (!provider->IsInitialized()) {
            Initialize();
        }
        bus->Requests().Clear();
        // The parent holds its answer back until `AnswerHeld`, so the connect is given up before
        // it succeeds.
        RequestConnection(Reply::WhenTold);
        giveUp();
        // Drops the calls that giving up made, so that the last check sees just what the late
        // answer causes.
        host.calls.Take();
        // Must be set before the held answer is let go, since handling that answer sends the
        // disconnect.
        bus->Answer("disconnect", disconnect);
        bus->AnswerHeld();
        EXPECT_EQ(bus->OpenConnections(), 0u) << givenUp;
        EXPECT_EQ(bus->Requests().Names(), requests) << givenUp;
        // Nothing of it reaches the DTM.
        EXPECT_THAT(host.calls.Take(), ElementsAre()) << givenUp;
    }
}

TEST_F(CommunicationProviderTest, ClosesTheConnectionOfAConnectAnsweredWhileItsConnectionCloses)
{
    // The provider closes its connection in one go; here the answer comes between the two steps, when it is nobody's
    // and its connect has not yet been given up.
    const auto lateConnects = std::make_shared<CLateConnects>();
    // The connection and the sink share one list of late connects, so an answer the connection no
    // longer takes can still be recognized and its connection closed.
    const auto connection = std::make_shared<CConnection>(lateConnects);
    CEventSink events(connection, lateConnects, {});
    events.Start();
    connection->Open(host.status);
    const std::wstring request = L"<FDT><ConnectRequest busAddress='1'/></FDT>";
    // The connect is entered with the connection and in the late list before the parent is asked,
    // as an answer can arrive during the call.
    connection->BeginRequest(RequestItem(RequestKind::Connect, L"connect-id", request));
    lateConnects->Expect(L"connect-id", *bus, [](std::wstring_view reference) {
        return L"<FDT><DisconnectRequest busAddress='1' communicationReference='" + std::wstring(reference) +
               L"'/></FDT>";
    });
    bus->Answer("connect", Reply::WhenTold);
    VARIANT_BOOL taken = VARIANT_FALSE;
    ASSERT_EQ(bus->ConnectRequest(events.GetEventSink().As<Events>().Get(), com::Bstr(L"connect-id").Get(),
                                  com::Bstr(L"P").Get(), com::Bstr(request).Get(), &taken),
              S_OK);

    ASSERT_TRUE(connection->BeginClose());
    // Set before the answer is released and before the closing ends, as the disconnect may go out
    // at either step.
    bus->Answer("disconnect", Reply::Inside);
    bus->AnswerHeld();
    connection->EndClose();
    EXPECT_EQ(bus->OpenConnections(), 0u);
    EXPECT_EQ(bus->Requests().Names(), (std::vector<std::string>{"connect", "disconnect"}));
}

TEST_F(CommunicationProviderTest, ThereIsASinkOnceItHasStartedAndForEveryThread)
{
    const auto lateConnects = std::make_shared<CLateConnects>();
    CEventSink events(std::make_shared<CConnection>(lateConnects), lateConnects, {});
    EXPECT_FALSE(events.GetEventSink());
    events.Start();
    EXPECT_TRUE(events.GetEventSink());

    // A thread outside COM belongs to the multi-threaded apartment while that exists, as the sink does.
    std::string taken;
    // The outcome is kept as text so that a missing sink and a failed COM call can be told apart.
    // This thread reads it after the other has ended.
    const Threading::ThreadInfo outside = Threading::StartThread([&] {
        try {
            taken = events.GetEventSink() ? "a sink" : "none";
        } catch (const com::Error&) {
            taken = "a failure";
        }
    });
    // The message loop lets this thread serve COM calls while it waits.
    Threading::WaitWithMessageLoop(outside.GetHandle());
    EXPECT_EQ(taken, "a sink");
}

/// A sink that the table gives, but whose every query for another interface fails as it is told.
class UnaskableSink final : public IUnknown {
public:
    explicit UnaskableSink(HRESULT failure) : m_failure(failure) {}

    // Gives itself out as a plain unknown and refuses everything else with the chosen failure and
    // a null result, as COM requires. The object is static and its counts are fixed, so success
    // needs no `AddRef`.
    STDMETHODIMP QueryInterface(REFIID iid, void** result) override
    {
        *result = iid == IID_IUnknown ? this : nullptr;
        return *result ? S_OK : m_failure;
    }

    // It lives as long as the test program.
    STDMETHODIMP_(ULONG) AddRef() override { return 2; }
    STDMETHODIMP_(ULONG) Release() override { return 1; }

private:
    HRESULT m_failure;
};

TEST_F(CommunicationProviderTest, AConnectGoesOutWithoutASinkButFailsAtOnceWhenItsSinkCannotBeAsked)
{
    const auto connect = [&](std::wstring_view invokeId, std::optional<com::Ptr<IUnknown>> sink) {
        // An empty optional makes the provider use its own sink; an optional that holds a null
        // pointer means there is no sink at all.
        provider->sink = std::move(sink);
        bus->Answer("connect", Reply::Never);
        // As the DP-V1 access passes it on.
        return CodeOf([&] {
            PassOn(L"CDPV1AccessSynchron::Connect", [&] {
                provider->ConnectRequest(invokeId, L"P", L"<FDT><ConnectRequest busAddress='1'/></FDT>", {});
            });
        });
    };
    static UnaskableSink failing(E_UNEXPECTED);
    // A failure other than a missing interface stops the connect before the parent is asked. The
    // state must not stay at going online, so it becomes `Failed` and the DTM is told.
    EXPECT_EQ(connect(L"a", com::Ptr<IUnknown>(&failing)), 549);
    EXPECT_THAT(bus->Requests().Names(), testing::IsEmpty());
    EXPECT_EQ(provider->GetConnectionState(), ConnectionState::Failed);
    EXPECT_THAT(host.calls.Get(L"SetState(CommunicationSet"), ElementsAre(HasSubstr(L"\"noConnection\"")));

    // Nothing waits for it any more: an answer under its id, through the sink of the next connect, finds nobody.
    EXPECT_EQ(connect(L"b", std::nullopt), 0);
    Ask(bus->sink, &Events::OnConnectResponse, L"a", L"<FDT communicationReference='R'/>");
    EXPECT_EQ(provider->GetCommunicationReference(), L"");

    // A sink that lacks the interface is treated like no sink: the request goes out with a null
    // pointer in its place.
    static UnaskableSink lacking(E_NOINTERFACE);
    for (const std::wstring_view invokeId : {L"c", L"d"}) {
        // This frame is asked all the same, and refuses a connect that it could not answer.
        EXPECT_EQ(connect(invokeId, com::Ptr<IUnknown>(invokeId == L"c" ? nullptr : &lacking)), 567);
        EXPECT_FALSE(bus->sink);
    }
    // These are "b", "c" and "d"; "a" failed before it was sent.
    EXPECT_THAT(bus->Requests().Names(), ElementsAre("connect", "connect", "connect"));
}

TEST_F(CommunicationProviderTest, TheFramesAbortCountsOnlyForThisConnection)
{
    Connect();
    RequestRead(L"a");
    RequestRead(L"b");
    // The abort names a different reference, so this connection ignores it.
    Ask(bus->sink, &Events::OnAbort, L"another");
    EXPECT_TRUE(provider->IsOnline());

    bus->AbortConnections();
    EXPECT_THAT(host.calls.Get(L"SetState(CommunicationSet"), ElementsAre(HasSubstr(L"\"abort\"")));
    // An abort answers every open request, so no caller is left waiting. Asking in reverse order
    // shows that the answers are found by id.
    for (const auto* invokeId : {L"b", L"a"}) {
        EXPECT_EQ(Wait(invokeId), WaitResult::Received);
        EXPECT_TRUE(record.IsAborted());
    }
}

TEST_F(CommunicationProviderTest, TerminateAbortsTheConnectionAndIgnoresWhatFollows)
{
    Connect();
    provider->Terminate();
    EXPECT_EQ(bus->OpenConnections(), 0u);
    // The abort comes after the provider has ended the connection itself, so the DTM sees a single
    // state change, not two.
    Ask(bus->sink, &Events::OnAbort, L"");
    EXPECT_THAT(host.calls.Take(), ElementsAre(L"SetState(CommunicationSet)"));
    EXPECT_EQ(provider->GetConnectionState(), ConnectionState::CommunicationSet);

    Initialize();
    RequestConnection(Reply::Never);
    // The worker waits without limit while this thread terminates the provider. `Terminate` has to
    // wake it, or the test would not end.
    OnWorker([&] { EXPECT_EQ(Wait(L"connect-id", INFINITE), WaitResult::Cancelled); }, [&] { provider->Terminate(); });
    // The second connect was still unanswered when the provider ended, so no abort follows it.
    EXPECT_THAT(bus->Requests().Names(), ElementsAre("connect", "abort", "connect"));
}

TEST(ConnectionTest, TheLogNamesEachHandlerAsTheProviders)
{
    FakeHost host;
    CConnection connection(std::make_shared<CLateConnects>());
    connection.Open(host.status);
    connection.BeginRequest(RequestItem(RequestKind::Connect, L"connect-id", L"<FDT/>"));
    connection.BeginRequest(RequestItem(RequestKind::Disconnect, L"disconnect-id", L"<FDT/>"));
    // Each event fails where it changes the state of the DTM, and so is logged under its handler's name.
    host.calls.onCall = [](const std::wstring& call) { throw std::runtime_error(text::ToUtf8(call)); };
    const LogWatch log;
    // An older frame's answer is handled as the newer one.
    connection.OnConnectResponse(L"connect-id", L"<FDT communicationReference='R'/>");
    connection.OnDisconnectResponse(L"disconnect-id", L"<FDT/>");
    // Set by hand because the calls to the DTM fail here; the abort needs an online DTM whose
    // state it has to change.
    host.status.state = DTMState::Online;
    connection.OnAbort(connection.GetReference());
    // Removed before the connection closes, so that closing does not meet the throwing callback.
    host.calls.onCall = nullptr;

    for (const char* handler : {"OnConnectResponse2", "OnDisconnectResponse", "OnAbort"}) {
        EXPECT_THAT(log.Text(), HasSubstr(";\"CCommunicationProvider::" + std::string(handler) + " (Connection:"))
            << handler;
    }
    EXPECT_THAT(log.Text(), testing::Not(HasSubstr("CConnection::")));
    connection.EndClose();
}

/// An apartment whose threads the test can wait for.
struct WatchedApartment {
    std::vector<Threading::ThreadInfo> threads;
    const std::shared_ptr<CEventApartment> apartment =
        std::make_shared<CEventApartment>([this](std::function<void()> body) {
            Threading::ThreadInfo thread = Threading::StartThread(std::move(body));
            // The apartment gets the original handle. The duplicate stays valid after that one is
            // closed, so the test can still wait for the thread's end.
            threads.push_back(thread.Duplicate());
            return thread;
        });
};

TEST_F(CommunicationProviderTest, TheSinkOutlivesTheProviderUntilTheFrameLetsGoAndItsApartmentsThreadUntilThen)
{
    WatchedApartment shared;
    provider.emplace(EventSinkSettings{.apartment = shared.apartment});
    Initialize();
    DWORD eventThreadId = 0;
    RequestConnection(Reply::WhenTold);
    // Notes the thread on which the event reaches the DTM; it must be the apartment's, not the one
    // that releases the answer.
    host.calls.onCall = [&](const std::wstring&) { eventThreadId = GetCurrentThreadId(); };
    bus->AnswerHeld();
    ASSERT_NE(eventThreadId, GetCurrentThreadId());
    ASSERT_EQ(shared.threads.size(), 1u);

    // The frame still holds the sink after the provider is gone. Its abort is taken without an
    // error but no longer changes the DTM, which stays online.
    provider.reset();
    bus->AbortConnections();
    EXPECT_EQ(host.status.GetState(), DTMState::Online);
    // A wait of 0 that times out shows that the thread is still running, kept alive by the frame's
    // reference. Giving up that reference lets it end.
    EXPECT_EQ(WaitForSingleObject(shared.threads.front().GetHandle(), 0), static_cast<DWORD>(WAIT_TIMEOUT));
    bus->sink.Reset();
    EXPECT_TRUE(Threading::WaitWithMessageLoop(shared.threads.front().GetHandle()));

    // The next sink has a thread of its own again.
    provider.emplace(EventSinkSettings{.apartment = shared.apartment});
    Initialize();
    EXPECT_EQ(shared.threads.size(), 2u);
}

TEST_F(CommunicationProviderTest, WhileItsThreadLivesTheApartmentKeepsEveryInterfaceOfASinkRegistered)
{
    WatchedApartment shared;
    EXPECT_THAT(shared.apartment->KeptInterfaces(), testing::IsEmpty());
    // The keepers come with each thread of the apartment, and go with it.
    for (int sink = 0; sink < 3; ++sink) {
        provider.emplace(EventSinkSettings{.apartment = shared.apartment});
        Initialize();
        RequestConnection(Reply::Never);
        ASSERT_TRUE(bus->sink);
        // Read while the sink is alive, since the list empties when the thread ends.
        const std::vector<IID> kept = shared.apartment->KeptInterfaces();
        for (const IID& offered :
             {IID_IUnknown, IID_IDispatch, __uuidof(IFdtCommunicationEvents), __uuidof(IFdtCommunicationEvents2)}) {
            com::Ptr<IUnknown> answer;
            EXPECT_EQ(bus->sink->QueryInterface(offered, answer.PutVoid()), S_OK) << sink;
            EXPECT_THAT(kept, testing::Contains(offered)) << sink;
        }
        // With the four checks above, this shows that nothing beyond the offered interfaces is
        // kept.
        EXPECT_EQ(kept.size(), 4u) << sink;
        provider.reset();
        bus->AbortConnections();
        bus->sink.Reset();
        // One new thread per round: in the third, `sink` is 2 and three threads have been started.
        ASSERT_EQ(shared.threads.size(), sink + 1u);
        EXPECT_TRUE(Threading::WaitWithMessageLoop(shared.threads.back().GetHandle())) << sink;
        EXPECT_THAT(shared.apartment->KeptInterfaces(), testing::IsEmpty()) << sink;
    }
}

TEST_F(CommunicationProviderTest, FailsItsStartWithinTheTimeWhenNoThreadOrApartmentCanBeHad)
{
    const auto starting = [](auto start) { return std::make_shared<CEventApartment>(start); };
    const std::pair<const char*, std::shared_ptr<CEventApartment>> apartments[] = {
        {"no thread",
         starting([](std::function<void()>) -> Threading::ThreadInfo { throw std::runtime_error("No thread"); })},
        {"a thread that never comes", starting([](std::function<void()>) { return Threading::ThreadInfo(); })},
        {"a thread that cannot join", starting([](std::function<void()> body) {
             // The thread is already in a COM apartment of its own when the body runs. COM does
             // not let a thread change its model, so the body cannot join the apartment it needs.
             return Threading::StartThread([body] {
                 const com::Apartment single;
                 body();
             });
         })},
    };
    for (const auto& [what, apartment] : apartments) {
        provider.emplace(EventSinkSettings{.startTimeoutMs = 100, .apartment = apartment});
        // All three causes end in the same code and leave the provider uninitialized.
        EXPECT_EQ(CodeOf([&] { Initialize(); }), 544) << what;
        EXPECT_FALSE(provider->IsInitialized()) << what;
    }
}

/// Holds up every question put to it until it is let go, as a system that hangs in its marshalling would.
class HangingObject final : public IUnknown {
public:
    STDMETHODIMP QueryInterface(REFIID, void** result) override
    {
        *result = nullptr;
        // Long enough that a caller who waits for it is seen to.
        constexpr DWORD kHangMs = 10'000;
        letGo.Wait(kHangMs);
        return E_NOINTERFACE;
    }
    // Counts for real, so the test can see that the apartment returned its references. It does not
    // delete itself at zero, because it lives on the test's stack.
    STDMETHODIMP_(ULONG) AddRef() override { return ++references; }
    STDMETHODIMP_(ULONG) Release() override { return --references; }

    // Manual reset, so that one `Set` lets go the query in progress and any that follow.
    Threading::CEvent letGo{Threading::kManualReset};
    std::atomic<ULONG> references = 1;
};

TEST_F(CommunicationProviderTest, TheApartmentGivesUpWithinItsTimeOnAMarshalThatHangs)
{
    WatchedApartment shared;
    HangingObject hanging;
    // The limit is 100 ms against a hang of up to 10,000 ms, so the caller has to return before
    // the marshalling does.
    EXPECT_EQ(CodeOf([&] { shared.apartment->Marshal(&hanging, IID_IUnknown, 100); }), 544);
    // Its thread may still have the object, and lets it go once the system has.
    hanging.letGo.Set();
    ASSERT_EQ(shared.threads.size(), 1u);
    // The object is on this stack, so the thread must have ended before the test returns. The
    // count is then back to the test's own reference.
    EXPECT_TRUE(Threading::WaitWithMessageLoop(shared.threads.front().GetHandle()));
    EXPECT_EQ(hanging.references, 1u);
}

TEST_F(CommunicationProviderTest, TheFrameMayAskAndTerminateWhileAStateChangeWaitsForIt)
{
    const Threading::CEvent changing(Threading::kManualReset);
    // Registered so that the event's thread gets a pointer valid in its own apartment; using `bus`
    // there directly would break COM's rules.
    const DWORD frame = GetGIT().RegisterInterface<IFdtCommunication>(bus.Get());
    RequestConnection(Reply::Never);
    host.calls.onCall = [&](const std::wstring& call) {
        if (call == L"SetState(Online)") {
            const auto parent = GetGIT().GetInterface<IFdtCommunication>(frame);
            // Signalled before the call to the parent, so this thread goes on while the state
            // change is still under way.
            changing.Set();
            // As the DTM does when it tells the frame: a call that only the frame's thread can serve.
            Ask(parent, &IFdtCommunication::GetSupportedProtocols);
        }
    };
    // Registered after the request, which is what hands the sink to the parent.
    const DWORD sink = GetGIT().RegisterInterface(bus->sink.Get());
    OnWorker(
        [&] {
            Ask(GetGIT().GetInterface<Events>(sink), &Events::OnConnectResponse, L"connect-id",
                L"<FDT communicationReference='R'/>");
        },
        [&] {
            Threading::WaitWithMessageLoop(changing.GetHandle());
            // The state change is waiting for this thread, so neither call may block on a lock
            // held during it, or both threads would stand still. The reference is readable before
            // the DTM has finished going online.
            EXPECT_EQ(provider->GetCommunicationReference(), L"R");
            provider->Terminate();
        });
    GetGIT().RevokeInterface(sink);
    GetGIT().RevokeInterface(frame);
    // The termination wins over the overlapping connect, so the DTM does not end up online.
    EXPECT_EQ(host.status.GetState(), DTMState::CommunicationSet);
}

TEST_F(CommunicationProviderTest, OwnershipIsExclusiveUntilItsThreadEnds)
{
    // The worker ends without releasing, and the next line shows that ownership is free again.
    OnWorker([&] { EXPECT_TRUE(provider->ObtainOwnership(0)); });
    EXPECT_TRUE(provider->ObtainOwnership(0));
    OnWorker([&] {
        // A release from a thread that is not the owner has no effect, so the attempt that follows
        // still fails.
        provider->ReleaseOwnership();
        EXPECT_FALSE(provider->ObtainOwnership(0));
    });
    provider->ReleaseOwnership();
    OnWorker([&] { EXPECT_TRUE(provider->ObtainOwnership(0)); });
}

} // namespace
