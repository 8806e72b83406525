/*
 * Sends requests to a simulated bus master through its FDT communication interface and checks the
 * regular answers as well as the scripted failures. Requests go in as XML documents through Ask;
 * answers come back as callbacks on an event object, which journals them for the test to await.
 * SetUp opens a connection to address 17 and keeps its reference, which the read, write and
 * disconnect requests carry.
 */
#include "rig/actuator/BusMaster.h"
#include "rig/common/Ask.h"
#include "rig/frame/Frame.h"

#include "platform/xml/Document.h"

#include <gmock/gmock.h>

using namespace rig;
using testing::ElementsAre;

namespace {

// Journals each callback under a word for its kind, followed by its arguments. The response
// document comes last, which Next relies on.
class Sink : public com::Object<com::Dual<IFdtCommunicationEvents, kFdtLibrary>> {
public:
    STDMETHODIMP OnAbort(BSTR reference) override { return Hear({"abort", reference}); }
    STDMETHODIMP OnConnectResponse(BSTR id, BSTR response) override { return Hear({"connect", id, response}); }
    STDMETHODIMP OnDisconnectResponse(BSTR id, BSTR response) override { return Hear({"disconnect", id, response}); }
    STDMETHODIMP OnTransactionResponse(BSTR id, BSTR response) override { return Hear({"transaction", id, response}); }

    std::wstring Next(std::string_view pattern, std::wstring_view xpath)
    {
        // Where the answer lacks what `xpath` asks for, the result is `none`, so a check fails on
        // a value and not with an exception.
        return xml::Document::Parse(events.Await(pattern).arguments.back()).ValueAt(xpath, L"none");
    }

    Journal<Call> events;

private:
    HRESULT Hear(Call call)
    {
        events.Add(std::move(call));
        return S_OK;
    }
};

class Bus : public testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here keeps the test body from running without a reference.
        ASSERT_TRUE(Ask(bus, &IFdtCommunication::ConnectRequest, sink.Get(), L"c", L"",
                        Document(L"<ConnectRequest api='0' busAddress='17'/>")));
        reference = sink->Next("connect c", L"//@communicationReference");
    }

    static std::wstring Document(const std::wstring& request)
    {
        return L"<FDT xmlns='x-schema:FDTProfibusDPV1CommunicationSchema.xml' "
               L"xmlns:fdt='x-schema:FDTDataTypesSchema.xml'>" +
               request + L"</FDT>";
    }

    // The result tells only whether the request was accepted; an answer reaches `sink` separately,
    // under the id `r`.
    bool ReadDeadBand()
    {
        return Ask(bus, &IFdtCommunication::TransactionRequest, L"r",
                   Document(L"<ReadRequest slot='1' index='10' communicationReference='" + reference + L"'/>"));
    }

    const com::Ptr<BusMaster> bus = com::Make<BusMaster>();
    const com::Ptr<Sink> sink = com::Make<Sink>();
    std::wstring reference;
};

TEST_F(Bus, CarriesRequestsToTheStationOfTheirConnection)
{
    Actuator& own = bus->StationAt(17);
    EXPECT_TRUE(Ask(bus, &IFdtCommunication::TransactionRequest, L"w",
                    Document(L"<WriteRequest slot='1' index='10' communicationReference='" + reference +
                             L"'><fdt:CommunicationData byteArray='40A00000'/></WriteRequest>")));
    EXPECT_EQ(sink->Next("transaction w", L"//WriteResponse/@errorCode"), L"000000");
    EXPECT_EQ(ToHex(own.Get(10)), "40A00000");
    // Station() is another device than the one at address 17 and keeps its value, so the write
    // went to the station of the connection.
    EXPECT_EQ(ToHex(bus->Station().Get(10)), "40200000");
    EXPECT_EQ(bus->Requests().Await("write").busAddress, 17);

    EXPECT_TRUE(
        Ask(bus, &IFdtCommunication::DisconnectRequest, L"d",
            Document(L"<DisconnectRequest api='0' busAddress='17' communicationReference='" + reference + L"'/>")));
    EXPECT_EQ(sink->Next("disconnect d", L"//@errorCode"), L"000000");
    // The reference ends with its connection. The refused read is still logged, as the last entry
    // shows.
    EXPECT_FALSE(ReadDeadBand());
    EXPECT_THAT(bus->Requests().Texts(), ElementsAre("connect 17", "write 10 40A00000", "disconnect 17", "read 10"));
}

TEST_F(Bus, SpoilsAnswersAsScripted)
{
    // The intact value is 40200000: Short loses its last byte and TooLong gains one, EE.
    const std::tuple<Reply, std::wstring_view, std::wstring_view> cases[] = {
        {Reply::Empty, L"//@byteArray", L""},
        {Reply::Short, L"//@byteArray", L"402000"},
        {Reply::TooLong, L"//@byteArray", L"40200000EE"},
        {Reply::NotHexadecimal, L"//@byteArray", L"ZZZZZZZZ"},
        {Reply::ErrorCode, L"//@errorCode", L"80B600"},
        {Reply::CommunicationError, L"//fdt:CommunicationError/@communicationError", L"timeout"},
    };
    // `read 1` must not match `read 10`, although it is a prefix of it; otherwise this lasting
    // refusal would apply to the reads below.
    bus->Answer("read 1", Reply::Refuse, kAlways);
    for (const auto& [reply, xpath, expected] : cases) {
        bus->Answer("read 10", reply);
        ASSERT_TRUE(ReadDeadBand());
        EXPECT_EQ(sink->Next("transaction", xpath), expected);
    }
}

TEST_F(Bus, AnswersAtTheScriptedTime)
{
    const auto answers = [&] { return sink->events.Count("transaction"); };
    // Inside answers before the request returns, Later when messages are pumped, WhenTold at
    // AnswerHeld, and Never not at all. Four accepted reads therefore give one, then two, then
    // three answers.
    for (const Reply reply : {Reply::Inside, Reply::Later, Reply::WhenTold, Reply::Never}) {
        bus->Answer("read", reply);
        ASSERT_TRUE(ReadDeadBand());
    }
    EXPECT_EQ(answers(), 1u);
    PumpWaiting();
    EXPECT_EQ(answers(), 2u);
    bus->AnswerHeld();
    EXPECT_EQ(answers(), 3u);

    bus->Answer("read", Reply::Abort);
    ASSERT_TRUE(ReadDeadBand());
    // An abort names the connection and closes it, and the read that set it off gets no answer of
    // its own.
    EXPECT_THAT(sink->events.Await("abort").arguments, ElementsAre(reference));
    EXPECT_EQ(answers(), 3u);
    EXPECT_EQ(bus->OpenConnections(), 0u);
}

} // namespace
