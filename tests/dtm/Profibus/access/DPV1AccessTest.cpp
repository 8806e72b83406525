/*
 * Exercises the DP-V1 access in three steps: the request and answer documents alone, then objects
 * that are not fully set up, then whole exchanges with the bus of the test rig. In the fixture,
 * work runs through OnWorker while the bus answers as the chosen Reply says: inside the call,
 * later, with a fault or not at all. Outcome turns what was thrown into a short text, so that one
 * table of faults serves connecting, reading and disconnecting alike. The tests then compare the
 * requests the bus saw, the state calls the host received and what IsConnected says.
 */
#include "dtm/Profibus/access/DPV1AccessSynchron.h"
#include "dtm/Profibus/access/ProfibusPAUtilities.h"
#include "tests/dtm/fdt/CommunicationTest.h"
#include "dtm/foundation/xml/XMLLoaderImpl.h"
#include "tests/dtm/support/Failures.h"
#include "tests/dtm/support/LogWatch.h"
#include "tests/dtm/support/Outline.h"

#include <gmock/gmock.h>

using rig::Reply;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

namespace {

TEST(DPV1DocumentsTest, WritesEachRequest)
{
    const CDPV1XMLBuilder builder;
    // The reference holds characters that XML reserves. They must come back as they went in, so
    // the builder has to escape them; unescaped, the document would not parse.
    EXPECT_EQ(Outline(builder.CreateReadRequest(0, 255, L"<R'&>")),
              "FDT (ReadRequest slot=0 index=255 communicationReference=<R'&>)");
    EXPECT_EQ(Outline(builder.CreateWriteRequest(3, 17, L"R", L"01AB")),
              "FDT (WriteRequest slot=3 index=17 communicationReference=R (fdt:CommunicationData byteArray=01AB))");
    EXPECT_EQ(Outline(builder.CreateDisconnectRequest(5, 1, L"R")),
              "FDT (DisconnectRequest api=1 busAddress=5 communicationReference=R)");
    EXPECT_EQ(Outline(builder.CreateAbortRequest(L"R")), "FDT (Abort communicationReference=R)");
    // The outline does not show the namespace of Abort, so it is looked up separately.
    EXPECT_EQ(xml::Document::Parse(builder.CreateAbortRequest(L"R")).Select(L"//Abort").NamespaceUri(),
              L"x-schema:FDTProfibusDPV1CommunicationSchema.xml");
}

TEST(DPV1DocumentsTest, NamesTheSystemTagOnlyWhereTheSchemaHasIt)
{
    const auto connect = [](SchemaVersion version, std::wstring_view tag) {
        CDPV1XMLBuilder builder;
        builder.SetSchemaVersion(version);
        return Outline(builder.CreateConnectRequest(5, 0, tag), L"/FDT/*");
    };
    EXPECT_EQ(connect({1, 2, 0, 5}, L"T"), "ConnectRequest api=0 busAddress=5");
    EXPECT_EQ(connect({1, 2, 1, 0}, L""), "ConnectRequest api=0 busAddress=5");
    EXPECT_EQ(connect({1, 2, 1, 0}, L"T"), "ConnectRequest api=0 busAddress=5 fdt:systemTag=T");
}

TEST(DPV1DocumentsTest, AReadAnswerMustCarryData)
{
    // Without a document the extractor throws 528, which has to be tried before LoadXML. A loaded
    // ReadResponse without data passes GetErrorCode and fails only in GetByteArray, with 545: the
    // lack of an error code does not yet make an answer a record.
    CDPV1XMLExtractor extractor;
    EXPECT_EQ(CodeOf([&] { extractor.GetErrorCode(); }), 528);
    extractor.LoadXML(L"<FDT><ReadResponse/></FDT>");
    EXPECT_EQ(extractor.GetErrorCode(), L"");
    EXPECT_EQ(CodeOf([&] { extractor.GetByteArray(); }), 545);
}

TEST(DPV1AccessBindingTest, NeedsAProviderAndAnAddress)
{
    CDPV1AccessSynchron access;
    CProfibusPAUtilities utilities;
    EXPECT_FALSE(utilities.IsConnected());
    EXPECT_EQ(CodeOf([&] { utilities.ReadFromDevice(0, 1); }), 528);
    EXPECT_EQ(CodeOf([&] { access.Connect(); }), 528);
    // Abort must not throw although no provider is set; an exception here would fail the test.
    access.Abort();

    CCommunicationProvider provider;
    access.SetCommunicationProvider(provider);
    utilities.SetDPV1Access(access);
    // The provider is set by now, but the utilities still have no bus address. The call stack
    // shows that the failure passed through QuickConnect.
    EXPECT_THAT(FailureOf([&] { utilities.QuickConnect(); }).GetCallStack(), HasSubstr(L"QuickConnect"));
}

/// Every request is made in another apartment than the parent's.
class DPV1AccessTest : public CommunicationTest {
protected:
    static constexpr std::uint8_t kSlot = 1;
    static constexpr std::uint8_t kIndex = 9;

    DPV1AccessTest()
    {
        // The address 17 is given twice because there are two ways to connect: QuickConnect goes
        // by the address of the utilities, Connect without arguments by the connect parameters of
        // the access object.
        access.SetCommunicationProvider(*provider);
        utilities.SetDPV1Access(access);
        utilities.SetBusAddress(17);
        access.SetConnectParameters(17, 0, {});
    }

    /// The code and the details of the failure; empty for none.
    std::wstring Outcome(const std::string& request, Reply reply, const std::function<void()>& work)
    {
        // Only the replies that do not come by themselves get a short limit, since a timeout is
        // the expected result there. The others wait without limit, so that a slow machine cannot
        // turn a late answer into a 568.
        const std::uint32_t timeout =
            reply == Reply::Never || reply == Reply::WhenTold ? kBriefly : Threading::kNoTimeLimit;
        access.SetTimeouts(timeout, timeout, timeout);
        bus->Answer(request, reply);
        const CBaseException failure = FailureOf([&] { OnWorker(work); });
        return failure.IsSet() ? std::to_wstring(static_cast<int>(failure.GetErrorCode())) + L' ' + failure.GetDetails()
                               : L"";
    }

    std::wstring Connect(Reply reply = Reply::Later)
    {
        return Outcome("connect", reply, [&] { access.Connect(); });
    }

    std::wstring Read(Reply reply)
    {
        return Outcome("read", reply, [&] { data = access.Read(kSlot, kIndex); });
    }

    CDPV1AccessSynchron access;
    CProfibusPAUtilities utilities{INFINITE};
    // Assigned only when Read returns; a Read that throws leaves the former text standing.
    std::wstring data;
};

// The outcome is the beginning of a text from Outcome and is compared with StartsWith. "563 <?xml"
// thus matches whatever the document in the details goes on with, and "526 " leaves the details
// open.
struct Fault {
    Reply reply;
    const wchar_t* outcome;
};

constexpr Fault kFaults[] = {
    {Reply::Never, L"568 0"}, {Reply::ErrorCode, L"564 80B600"}, {Reply::CommunicationError, L"563 <?xml"},
    {Reply::NotXml, L"526 "}, {Reply::Refuse, L"567 "},          {Reply::Fail, L"549 -2147467259"},
};

TEST_F(DPV1AccessTest, ExchangesRecordsWhetherTheAnswerComesAtOnceOrLater)
{
    for (const Reply reply : {Reply::Inside, Reply::Later}) {
        bus->Answer("", reply, 4);
        bus->Station().Set(kIndex, rig::Hex("00 04"));
        OnWorker([&] {
            utilities.QuickConnect();
            EXPECT_TRUE(utilities.IsConnected());
            EXPECT_THAT(utilities.ReadFromDevice(kSlot, kIndex), testing::StartsWith(L"0004"));
            utilities.WriteToDevice(kSlot, kIndex, L"0001");
            access.Disconnect();
        });
        EXPECT_THAT(bus->Requests().Texts(), ElementsAre("connect 17", "read 9", "write 9 0001", "disconnect 17"));
        // Take empties the log of host calls, as Clear does below for the requests. Otherwise the
        // second pass would find the entries of the first in front of its own.
        EXPECT_THAT(host.calls.Take(), ElementsAre(L"SetState(GoingOnline)", L"SetState(Online)",
                                                   L"SetState(GoingOffline)", L"SetState(CommunicationSet)"));
        bus->Requests().Clear();
    }
    EXPECT_EQ(bus->protocol, L"036D1499-387B-11D4-86E1-00E0987270B9");
}

TEST_F(DPV1AccessTest, QuickConnectReplacesAConnectionAndAbortEndsIt)
{
    OnWorker([&] {
        utilities.QuickConnect();
        // The second call finds a connection open, so it disconnects before it connects again. One
        // abort is then enough to leave nothing open on the bus.
        utilities.QuickConnect();
        access.Abort();
    });
    EXPECT_THAT(bus->Requests().Names(), ElementsAre("connect", "disconnect", "connect", "abort"));
    EXPECT_EQ(bus->OpenConnections(), 0u);
    EXPECT_FALSE(utilities.IsConnected());
}

TEST_F(DPV1AccessTest, AFailedConnectLeavesTheDtmReadyForTheNext)
{
    for (const auto& [reply, outcome] : kFaults) {
        EXPECT_THAT(Connect(reply), testing::StartsWith(outcome));
        // The state has to fall back after a failed attempt, not stay at going online, or the DTM
        // would not be ready for the next turn of the loop.
        EXPECT_EQ(host.status.GetState(), DTMState::CommunicationSet) << outcome;
    }
    EXPECT_THAT(host.calls.Get().back(), HasSubstr(L"noConnection"));
    EXPECT_EQ(Connect(), L"");
}

TEST_F(DPV1AccessTest, AFailedReadLeavesTheConnectionStanding)
{
    Connect();
    // One Connect serves the whole loop, so a fault that ended the connection would show in the
    // turn that caused it.
    for (const auto& [reply, outcome] : kFaults) {
        EXPECT_THAT(Read(reply), testing::StartsWith(outcome));
        EXPECT_TRUE(access.IsConnected()) << outcome;
    }
    EXPECT_EQ(data, L"");

    // An abort shares the code 568 with the timeout and differs in the details, 3 against 0.
    // Unlike the faults above it ends the connection, so it has to come last.
    EXPECT_EQ(Read(Reply::Abort), L"568 3");
    EXPECT_FALSE(access.IsConnected());
}

TEST_F(DPV1AccessTest, TheCheckOfAnAnswerIsTheAccessObjects)
{
    Connect();
    for (const Reply reply : {Reply::ErrorCode, Reply::CommunicationError}) {
        // Outcome is not used here because the call stack is wanted, not the code. The timeouts
        // are still the unlimited ones that Connect has set.
        bus->Answer("read", reply);
        const CBaseException failure = FailureOf([&] { OnWorker([&] { access.Read(kSlot, kIndex); }); });
        // The line break before the name and the bracket after it tie the match to the start of a
        // stack entry.
        EXPECT_THAT(failure.GetCallStack(), HasSubstr(L"\nCDPV1AccessSynchron::ValidateResponseXML ("))
            << failure.GetCallStack();
    }
}

TEST_F(DPV1AccessTest, AFailedDisconnectGoesBackOnline)
{
    Connect();
    for (const auto& [reply, outcome] : kFaults) {
        EXPECT_THAT(Outcome("disconnect", reply, [&] { access.Disconnect(); }), testing::StartsWith(outcome));
        // With a DP-V1 error code alone, the connection has ended all the same.
        EXPECT_EQ(access.IsConnected(), reply != Reply::ErrorCode) << outcome;
        // The next fault needs a connection to disconnect. After ErrorCode there is none, so a new
        // one is opened; after the other faults the old one still stands.
        if (!access.IsConnected()) {
            EXPECT_EQ(Connect(), L"");
        }
    }
}

TEST_F(DPV1AccessTest, AnAnswerAfterTheTimeoutIsNotTakenForTheNext)
{
    EXPECT_EQ(Connect(Reply::WhenTold), L"568 0");
    // The answer arrives when its caller has already given up, and must not open the connection
    // after the fact.
    bus->AnswerHeld();
    EXPECT_FALSE(access.IsConnected());

    Connect();
    EXPECT_EQ(Read(Reply::WhenTold), L"568 0");
    // The late answer is deliberately not hexadecimal, so that it cannot be mistaken for the 0004
    // which the next read expects. Were it kept for that read, the read would not yield the
    // record.
    bus->AnswerHeld(Reply::NotHexadecimal);
    bus->Station().Set(kIndex, rig::Hex("00 04"));
    EXPECT_EQ(Read(Reply::Later), L"");
    EXPECT_THAT(data, testing::StartsWith(L"0004"));
}

TEST_F(DPV1AccessTest, WithoutAnInstalledSchemaItConnectsInThePlainForm)
{
    OnWorker([&] { access.Connect(5, 1, L"ST1", {1, 2, 1, 0}); });
    EXPECT_EQ(Outline(bus->Requests().Entries().at(0).document), "FDT (ConnectRequest api=1 busAddress=5)");
}

/// Stands in for the installed schema, whose validation adds its version to a document as a default value.
class InstalledSchema : public CXMLLoaderImpl {
public:
    explicit InstalledSchema(std::wstring version) : m_version(std::move(version)) {}

    xml::Document LoadFromString(std::wstring_view text, bool validate, const INamespaceManager& namespaces) override
    {
        const xml::Document document = CXMLLoaderImpl::LoadFromString(text, validate, namespaces);
        // Loads without validation stay as the base class returns them, since a default value
        // comes into a document only through validation.
        if (validate) {
            document.Select(L"//FDT").SetAttribute(L"schemaVersion", m_version);
        }
        return document;
    }

private:
    std::wstring m_version;
};

TEST_F(DPV1AccessTest, AnInstalledSchemaWithoutAReadableVersionIsNoFault)
{
    // Only "1.21" reads as a version and lets the tag through. "121" lacks the point; the request
    // then goes out in the plain form, with no failure and no log entry about the schema version.
    const std::pair<const wchar_t*, const char*> cases[] = {
        {L"1.21", "ConnectRequest api=0 busAddress=5 fdt:systemTag=ST1"},
        {L"121", "ConnectRequest api=0 busAddress=5"},
        {L"", "ConnectRequest api=0 busAddress=5"},
    };
    for (const auto& [version, request] : cases) {
        // Declared before the access object that is built on it, and therefore destroyed after it.
        InstalledSchema schema(version);
        CDPV1AccessSynchron installed(schema);
        installed.SetCommunicationProvider(*provider);
        const LogWatch log;
        OnWorker([&] {
            installed.Connect(5, 0, L"ST1", {1, 2, 1, 0});
            installed.Disconnect();
        });
        EXPECT_EQ(Outline(bus->Requests().Entries().at(0).document, L"/FDT/*"), request) << version;
        EXPECT_THAT(log.Text(), Not(HasSubstr("Schema version"))) << version;
        // The check above looks at entry 0, which would otherwise remain the connect of the first
        // case.
        bus->Requests().Clear();
    }
}

} // namespace
