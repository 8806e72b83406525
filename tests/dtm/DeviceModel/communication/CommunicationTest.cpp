/*
 * Tests the exchange with a device, from the hex text of a command to the values of the parameters
 * and back, without a real bus. A fake bus takes the place of the two calls that execute a
 * command: it notes the command, answers reads from prepared hex texts, and leaves assembling,
 * pending reads and actions to the code under test. Methods are recorded in the same traffic log
 * as the commands, so one expected list proves the order of both. What the user interface and the
 * frame hear goes to a second log, `calls`. Taking a log empties it, so each expectation covers
 * only what came since the last one.
 */
#include "tests/dtm/DeviceModel/ModelTest.h"
#include "tests/dtm/support/ImagesForTests.h"

#include "dtm/DeviceModel/communication/CommunicationService.h"
#include "dtm/DeviceModel/methods/MethodEnvironment.h"
#include "dtm/DeviceModel/methods/Operations.h"
#include "dtm/DeviceModel/parameters/references/HARTIndexArray.h"
#include "dtm/DeviceModel/parameters/references/IndexParameter.h"
#include "dtm/DeviceModel/parameters/references/StandardCollectionParameter.h"

#include <thread>

using enum ValueType;

namespace {

/// A bus that records "Read(command)" and "Write(command, data)". A read without an answer fails.
class FakeBus : public CCommunicationService {
public:
    using CCommunicationService::CCommunicationService;
    using CCommunicationService::SetIsCommunicating;

    void ExecuteReadCommand(const CCommandIdentifier& identifier) override
    {
        const CCommand& command = *GetCommandAssembler().GetCommand(identifier.commandId);
        ExecutePossiblePreReadActions(command);
        // Recorded after the actions before the read, so a read that such an action stops leaves
        // no entry in the traffic.
        traffic.Record(L"Read", {command.GetName()});
        if (!answers.contains(identifier.commandId)) {
            SignalSyncronizerCommunicationError(CBaseException(L"FakeBus", L"No answer"));
        }
        // The values are stored before the actions after the read run, so those can work on what
        // has just arrived.
        GetCommandAssembler().DisassembleResponse(identifier, answers[identifier.commandId]);
        ExecutePossiblePostReadActions(command);
    }

    void ExecuteWriteCommand(const CCommandIdentifier& identifier) override
    {
        const CCommand& command = *GetCommandAssembler().GetCommand(identifier.commandId);
        ExecutePossiblePreWriteActions(command);
        // The data are assembled after the actions before the write, so a value that such an
        // action sets is still sent. Assembling also comes before recording: if it throws, no
        // write is recorded.
        traffic.Record(L"Write", {command.GetName(), GetCommandAssembler().AssembleRequest(identifier.commandId, 0)});
        ExecutePossiblePostWriteActions(command);
    }

    CallLog traffic;
    // The data of the responses as hex digits, by command. A test that wants a read to fail leaves
    // its command out.
    std::map<CommandId, std::wstring> answers;
};

// Builds on the parameter set of the model tests and adds a bus whose optimizer and action
// executor are connected, as reads, writes and actions need both.
class CommunicationTest : public ModelTest {
protected:
    CommunicationTest()
    {
        bus.SetOptimizer(std::make_unique<CCommunicationOptimizer>(bus.GetCommandSelector(), assembler, sets, &bus));
        bus.SetActionExecutor(&operations);
    }

    /// Adds a command that reads and writes the items on behalf of the key parameter.
    void AddCommand(CommandId id, ParameterId key, const std::vector<CTransactionItem>& items)
    {
        // The command is named after its number, which is why the traffic reads "Read(100)".
        auto command = std::make_unique<CCommand>(std::to_wstring(id));
        CTransaction& transaction = command->CreateTransaction();
        // Request and response get the same items in the same order, so one hex text describes the
        // layout in both directions.
        for (const CTransactionItem& item : items) {
            transaction.AddRequestItem(item);
            transaction.AddResponseItem(item);
        }
        assembler.AddCommand(std::move(command), id);
        // Only the key parameter leads to the command. The other items travel with it, but cannot
        // start it themselves.
        bus.GetCommandSelector().RegisterParameterCommand(key, id, CommandDirection::Read);
        bus.GetCommandSelector().RegisterParameterCommand(key, id, CommandDirection::Write);
    }

    // A mask of 0 stands for the whole value in its full width; any other mask makes the item a
    // bit field.
    static CTransactionItem Item(ParameterId id, std::uint32_t mask = 0)
    {
        return {.kind = ItemKind::Parameter, .parameterId = id, .bitMask = mask};
    }

    /// Adds a method that is recorded in the traffic of the bus.
    void AddMethod(MethodId id, const std::wstring& name)
    {
        environment.methodStore->AddMethod(std::make_unique<RecordingMethod>(bus.traffic, name), id);
        // Starting a method by its name goes through the lookup, so the name has to be entered
        // beside the store.
        services.lookup.AddName(id, name);
    }

    void FailIn(std::wstring name)
    {
        // The hook runs once the call is in the log, so a method that fails this way still shows
        // in the traffic. The name is a prefix: "Pre" breaks both PreRead and PreWrite. It is
        // captured by value because the hook outlives this call.
        bus.traffic.onCall = [name](const std::wstring& call) {
            if (call.starts_with(name)) {
                throw CBaseException(L"Method", L"Broken");
            }
        };
    }

    ICommunicationOptimizer& Optimizer() const { return *bus.GetOptimizer(); }

    FakeNotification frame{calls};
    FakeBus bus{sets, &frame, services, &ui};
    CCommandAssembler& assembler = bus.GetCommandAssembler();
    CMethodEnvironment environment{services};
    COperations operations{environment};
};

using CommandData = CommunicationTest;
using Commands = CommunicationTest;
using Exchanges = CommunicationTest;
using PendingReads = CommunicationTest;
using Methods = CommunicationTest;

TEST_F(CommandData, NumbersTravelMostSignificantByteFirstAndTextsAsStored)
{
    Number(1, UInt16);
    Number(2, Int24);
    Number(3, Float);
    factory.CreateStringParameter(4, L"text", Ascii, 2);
    factory.CreateValueArrayParameter(5, L"array", 1, 2);
    factory.CreateBitEnumParameter(6, L"flags", BitEnum32);
    AddCommand(100, 1, {Item(1), Item(2), Item(3), Item(4), Item(5), Item(6)});

    // By field: 1388 is 5000, FFFFFE is -2 in three bytes, 40200000 is 2.5, 4142 is "AB", 01020304
    // is the array and 00004001 is 16385. The last byte, 99, belongs to no item and is ignored, so
    // the request below ends without it.
    assembler.DisassembleResponse({100, 0}, L"1388FFFFFE402000004142010203040000400199");
    EXPECT_EQ((Calls{ValueOf(1), ValueOf(2), ValueOf(3), ValueOf(4), ValueOf(5), ValueOf(6)}),
              (Calls{L"5000", L"-2", L"2.50", L"AB", L"01020304", L"16385"}));
    EXPECT_EQ(assembler.AssembleRequest(100, 0), L"1388FFFFFE4020000041420102030400004001");
}

TEST_F(CommandData, AShortResponseFailsAfterTheFieldsThatArrived)
{
    Number(1, UInt8);
    Number(2, UInt16, L"7");
    AddCommand(100, 1, {Item(1), Item(2)});

    // The digits are checked before anything is stored: the valid 05 in front of "zz" does not
    // reach parameter 1.
    EXPECT_EQ(FailureOf([&] { assembler.DisassembleResponse({100, 0}, L"05zz01"); }), L"Input format is not valid");
    EXPECT_EQ(ValueOf(1), L"0");
    // Here 05 fills parameter 1, but the one byte left is too few for the two of parameter 2. What
    // was stored stays, and parameter 2 keeps its 7.
    EXPECT_EQ(FailureOf([&] {
                  assembler.DisassembleResponse({100, 0}, L"0501");
              }),
              L"Not enough bytes received from device!");
    EXPECT_EQ(ValueOf(1) + L" " + ValueOf(2), L"5 7");
}

TEST_F(CommandData, BitFieldsShareBytesUntilTheyCollide)
{
    Number(1, UInt8, L"19");
    Number(2, UInt8, L"10");
    Number(3, UInt8, L"5");
    Number(4, UInt8, L"1");
    Number(5, UInt8, L"119");
    const CTransactionItem constant{.kind = ItemKind::Constant, .constant = 0xC0};
    // 19 is 0x13 and gives 3 under 0x0F; 10 gives A in the upper half, so both share the byte A3.
    // The third item wants the lower half again and starts a new byte, 05. The mask 0x0100 takes
    // two bytes, 0100, though its parameter has one. The unmasked 119 follows as 77, then the
    // constant.
    AddCommand(100, 1, {Item(1, 0x0F), Item(2, 0xF0), Item(3, 0x0F), Item(4, 0x0100), Item(5), constant});
    EXPECT_EQ(assembler.AssembleRequest(100, 0), L"A305010077C0");

    // B4 splits into 4 and 0B, F6 gives 6, FEFF has the bit of 0x0100 clear and gives 0, and 08 is
    // taken whole. C1 differs from the constant and is still accepted. Parameter 1 becomes 04: the
    // bits of its old 0x13 outside the mask are not kept.
    assembler.DisassembleResponse({100, 0}, L"B4F6FEFF08C1");
    EXPECT_EQ(memory.GetBuffer(ValueImage::Main).ToHexString(), L"040B060008");

    AddCommand(101, 4, {Item(4, 0x0100)});
    // The width of the mask counts, not that of the parameter: one byte would fill parameter 4,
    // but 0x0100 needs two.
    EXPECT_EQ(FailureOf([&] {
                  assembler.DisassembleResponse({101, 0}, L"01");
              }),
              L"Not enough bytes received from device!");
}

TEST_F(CommandData, ReferencesLeadThroughArraysAndCollections)
{
    Number(1, UInt8, L"17");
    Number(2, UInt8, L"34");
    memory.AddParameter(std::make_unique<CIndex8Parameter>(L"index", memory, 3), 3);
    const std::vector<Member> members = {{.index = 7, .parameterId = 2, .kind = ParameterKind::Primitive}};
    memory.AddParameter(std::make_unique<CStandardCollectionParameter>(L"collection", memory, 4, members), 4);
    const std::vector<ArrayElement> elements = {
        {.index = 0, .parameterId = 1, .kind = ParameterKind::Primitive},
        {.index = 1, .parameterId = 4, .kind = ParameterKind::ReferenceStruct, .indexReference = {7}}};
    memory.AddParameter(std::make_unique<CHARTIndexArray>(L"array", memory, 5, elements), 5);
    // The element is chosen by the value of parameter 3 when the command is assembled or taken
    // apart. Index 0 leads to parameter 1, so 17 is sent as 11. Index 1 leads to the collection
    // and there, by its member 7, to parameter 2. Index 2 has no element and fails.
    AddCommand(100, 5, {{.kind = ItemKind::ElementReference, .parameterId = 5, .indexPath = {{3, true}}}});

    EXPECT_EQ(assembler.AssembleRequest(100, 0), L"11");
    Enter(ImagesOf(memory).GetParameterToChange(3), L"1");
    EXPECT_TRUE(Optimizer().RegisterRead(5));
    assembler.DisassembleResponse({100, 0}, L"09");
    EXPECT_EQ(ValueOf(2), L"9");
    // The read was registered for the array, but the pending mark has to be found on the parameter
    // that the reference led to, and to go when the value arrives.
    EXPECT_FALSE(Optimizer().IsPending(2));

    Enter(ImagesOf(memory).GetParameterToChange(3), L"2");
    EXPECT_EQ(FailureOf([&] { assembler.AssembleRequest(100, 0); }), L"The collection does not hold this parameter.");
}

TEST_F(CommandData, ValuesAreCopiedAndStoredUnderTheLockOfTheSets)
{
    constexpr int kRounds = 2000;
    Number(1, UInt32);
    Number(2, UInt32);
    AddCommand(100, 1, {Item(1), Item(2)});
    // Otherwise the device thread would report its values to the fake user interface while this
    // thread runs.
    memory.SetUIManager(nullptr);

    // Each response fills both numbers with one repeated digit, so a request that mixes digits was
    // copied while only part of a response was in. The jthread joins when the test leaves its
    // scope, also after a failed assertion, before the fixture goes.
    std::jthread device([&] {
        for (int round = 0; round < kRounds; ++round) {
            assembler.DisassembleResponse({100, 0}, std::wstring(16, round % 2 ? L'1' : L'2'));
        }
    });
    for (int round = 0; round < kRounds; ++round) {
        const std::wstring request = assembler.AssembleRequest(100, 0);
        ASSERT_EQ(request, std::wstring(16, request.front()));
    }
}

TEST_F(Commands, KeepTheirFirstIdAndTheirNameApartFromTheParameters)
{
    Number(1, UInt8, L"1");
    Number(2, UInt8, L"2");
    AddCommand(100, 1, {Item(1)});
    // A second command under a number in use does not replace the first: the request stays 01, not
    // 02. Likewise parameter 1 keeps command 100 when 29999 is registered for it too.
    AddCommand(100, 2, {Item(2)});
    AddCommand(29999, 1, {});

    EXPECT_EQ(assembler.AssembleRequest(100, 0), L"01");
    EXPECT_EQ(bus.GetReadCommandIdentifier(1), (CCommandIdentifier{100, 0}));
    // The lookup holds names of commands and parameters alike. Command 100 is entered as 30000 +
    // 100, while 29999 stays as it is.
    EXPECT_EQ(services.lookup.GetIDForName(L"100"), 30100U);
    EXPECT_EQ(services.lookup.GetIDForName(L"29999"), 29999U);
    // A command without items, a transaction that does not exist and an unknown command each give
    // an empty request, not an exception.
    EXPECT_EQ(assembler.AssembleRequest(29999, 0) + assembler.AssembleRequest(100, 3) + assembler.AssembleRequest(5, 0),
              L"");

    EXPECT_EQ(FailureOf([&] { bus.GetWriteCommandIdentifier(500); }),
              L"This parameter cannot be written to the device.");
    EXPECT_EQ(services.log.Take(), Calls{L"Error(No command to write parameter with ID 500, )"});
}

TEST_F(Commands, ThatWillNotRunInvalidateTheirParameters)
{
    const CNumericParameter& first = Number(1, UInt8);
    const CNumericParameter& second = Number(2, UInt8);
    AddCommand(100, 1, {Item(1), Item(2)});

    assembler.InvalidateResponseParameters({100, 0}, memory);
    EXPECT_FALSE(first.IsValueValid() || second.IsValueValid());
    EXPECT_EQ(calls.Take(), (Calls{L"NotifyControl(ui, 100, 1)", L"NotifyControl(ui, 100, 2)"}));
}

TEST_F(Exchanges, SendAppliedValuesAndNotEdits)
{
    CNumericParameter& number = Number(1, UInt8, L"1");
    AddCommand(100, 1, {Item(1)});
    ImagesOf(memory).CreateShadow();
    // With a shadow in place the entered 2 is held back and the write still sends 01. After
    // RevertToShadow the same write sends 02.
    Enter(number, L"2");
    bus.WriteParameter(1, false);
    ImagesOf(memory).RevertToShadow();
    bus.WriteParameter(1, false);
    EXPECT_EQ(bus.traffic.Take(), (Calls{L"Write(100, 01)", L"Write(100, 02)"}));
}

TEST_F(Exchanges, SkipWhatIsHiddenOrHasAnotherHandling)
{
    CNumericParameter& number = Number(1, UInt8);
    AddCommand(100, 1, {Item(1)});
    bus.answers[100] = L"00";
    const auto trafficOfReadAndWrite = [&] {
        bus.HandleCommunicationRequest({CommandDirection::Read, 1});
        bus.HandleCommunicationRequest({CommandDirection::Write, 1});
        return bus.traffic.Take();
    };
    const std::pair<ParameterHandling, Calls> cases[] = {
        {ParameterHandling::Read, {L"Read(100)"}},
        {ParameterHandling::Write, {L"Write(100, 00)"}},
        {ParameterHandling::None, {}},
        {ParameterHandling::ReadWrite, {L"Read(100)", L"Write(100, 00)"}},
    };
    for (const auto& [handling, traffic] : cases) {
        number.SetHandling(handling);
        EXPECT_EQ(trafficOfReadAndWrite(), traffic);
    }
    // The last case left the handling at ReadWrite, so only the visibility can stop the traffic
    // now.
    number.SetVisible(false);
    EXPECT_EQ(trafficOfReadAndWrite(), Calls{});

    // The key 900 has no parameter that could be hidden, and the command goes out although its
    // item, parameter 1, is hidden: the items themselves are not asked.
    AddCommand(101, 900, {Item(1)});
    bus.WriteParameter(900, true);
    bus.HandleCommunicationRequest({static_cast<CommandDirection>(2), 900});
    EXPECT_EQ(bus.traffic.Take(), Calls{L"Write(101, 00)"});
    EXPECT_EQ(services.log.Take(), Calls{L"Error(Unknown request, CCommunicationService::HandleCommunicationRequest)"});
}

TEST_F(Exchanges, SendNothingWhenAnItemIsUnknown)
{
    Number(72, UInt8).SetLabel(L"UNKNOWN_VALUE");
    // Parameter 70 does not exist. As an item it stops the write of 72, which does exist, before
    // anything is sent; as the key of a read it fails by itself and is reported by its ID.
    AddCommand(100, 72, {Item(70), Item(72)});

    EXPECT_EQ(FailureOf([&] { bus.WriteParameter(72, true); }), L"Parameter is unknown");
    EXPECT_EQ(FailureOf([&] { bus.ReadParameter(70); }), L"Parameter is unknown");
    EXPECT_EQ(bus.traffic.Take(), Calls{});
    EXPECT_EQ(calls.Take(), (Calls{L"SignalError(The parameter \"Unknown value\" could not be written.)",
                                   L"SignalError(There is no parameter with the ID 70.)"}));
}

TEST_F(Exchanges, ThatFailAreSignalledAndForgetThePendingReads)
{
    Number(1, UInt8).SetLabel(L"hex");
    Number(2, UInt8);
    AddCommand(100, 1, {Item(1)});
    Optimizer().AddPending(2);
    bus.SetIsCommunicating(true);
    // Setting the same state again is not announced: the expected calls hold one notification with
    // '1'. The failure sets the state back, which gives the one with '0'.
    bus.SetIsCommunicating(true);

    EXPECT_EQ(FailureOf([&] { bus.ReadParameter(1); }), L"Error during communication with synchronizer!");
    EXPECT_EQ(calls.Take(), (Calls{L"NotifyAllControls(1, <DTMInfo isCommunicating='1' />)",
                                   L"SignalError(Communication with the device failed.)",
                                   L"NotifyAllControls(1, <DTMInfo isCommunicating='0' />)",
                                   L"SignalError(The parameter \"hex\" could not be read.)"}));
    // Parameter 2 has no part in the failed command; its pending read is dropped all the same.
    EXPECT_FALSE(Optimizer().IsPending(2));
}

TEST_F(Exchanges, ReadUnitsFirstAndDependentsAfterAWrite)
{
    CNumericParameter& value = Number(1, UInt8);
    CNumericParameter& carriedUnit = Number(2, UInt8);
    CNumericParameter& unit = Number(3, UInt8);
    // Parameter 2 travels in command 100 together with the value, so its own command 101 is not
    // needed. Its unit, parameter 3, does not, and has to be read first through 102.
    value.SetUnitParameter(&carriedUnit);
    carriedUnit.SetUnitParameter(&unit);
    unit.AddDependentParameter(value);
    AddCommand(100, 1, {Item(1), Item(2)});
    AddCommand(101, 2, {Item(2)});
    AddCommand(102, 3, {Item(3)});
    bus.answers = {{100, L"0102"}, {102, L"03"}};

    bus.ReadParameter(1);
    EXPECT_EQ(bus.traffic.Take(), (Calls{L"Read(102)", L"Read(100)"}));
    bus.WriteParameter(3, false);
    // The flag asks for the dependents to be read after the write. Parameter 3 is not read again
    // before that, as it would be for a plain read of the value.
    bus.WriteParameter(3, true);
    EXPECT_EQ(bus.traffic.Take(), (Calls{L"Write(102, 03)", L"Write(102, 03)", L"Read(100)"}));
}

TEST_F(Exchanges, RunActionsAroundThemAndStopWhenOneFails)
{
    CNumericParameter& number = Number(1, UInt8);
    AddCommand(100, 1, {Item(1)});
    bus.answers[100] = L"05";
    AddMethod(11, L"PreRead");
    AddMethod(12, L"PostRead");
    AddMethod(13, L"PreWrite");
    AddMethod(14, L"PostWrite");
    number.SetPreReadAction(11);
    number.SetPostReadAction(12);
    number.SetPreWriteAction(13);
    number.SetPostWriteAction(14);

    bus.ReadParameter(1);
    bus.WriteParameter(1, true);
    EXPECT_EQ(bus.traffic.Take(),
              (Calls{L"PreRead()", L"Read(100)", L"PostRead()", L"PreWrite()", L"Write(100, 05)", L"PostWrite()"}));

    FailIn(L"Pre");
    EXPECT_EQ(FailureOf([&] { bus.ReadParameter(1); }), L"Error executing action");
    EXPECT_THROW(bus.WriteParameter(1, true), CBaseException);
    EXPECT_EQ(bus.traffic.Take(), (Calls{L"PreRead()", L"PreWrite()"}));
    // The caller gets a general message; the reason, "Broken", is found only in the log, once for
    // the read and once for the write.
    EXPECT_EQ(services.log.Get(L"Error(Error executing action"), Calls(2, L"Error(Error executing action, Broken)"));
}

TEST_F(PendingReads, MakeASecondReadOfTheSameDataNeedless)
{
    Number(33, UInt8);
    Number(36, UInt8);
    AddCommand(147, 36, {Item(33), Item(36)});

    // 33 is merely carried by the command of 36, so there is no read to register for it.
    // Registering 36 marks both items as pending, and a repeat is refused until one of them is
    // pending no longer.
    EXPECT_FALSE(Optimizer().RegisterRead(33));
    EXPECT_TRUE(Optimizer().RegisterRead(36));
    EXPECT_FALSE(Optimizer().RegisterRead(36));
    Optimizer().RemovePending(33);
    EXPECT_TRUE(Optimizer().RegisterRead(36));
    // Takes the key parameter, not the number of the command, and ends the pending state of both
    // items.
    Optimizer().ReleaseCommand(36);
    Optimizer().AddPending(99);
    EXPECT_FALSE(Optimizer().IsPending(33) || Optimizer().IsPending(36) || Optimizer().IsPending(99));
}

TEST_F(PendingReads, HaveEndedWhenAViewHearsOfTheValue)
{
    Number(1, UInt8);
    AddCommand(100, 1, {Item(1)});
    Optimizer().RegisterRead(1);
    bool readsAgain = false;
    // Stands for a view that asks for the value again as soon as it is notified. Were the pending
    // mark removed after the notification, this request would be refused and the view would miss
    // its read.
    calls.onCall = [&](const std::wstring&) { readsAgain = Optimizer().RegisterRead(1); };

    assembler.DisassembleResponse({100, 0}, L"01");
    EXPECT_TRUE(readsAgain);
}

TEST_F(Methods, RunOneAtATimeAndTakeResponsesMeanwhile)
{
    AddMethod(7, L"Stroke");
    bus.traffic.onCall = [&](const std::wstring& call) {
        // Only the outer call acts. The response and the cancel are recorded through the same hook
        // and would otherwise set off the steps again.
        if (call == L"Stroke(ui)") {
            EXPECT_FALSE(operations.IsAvailable());
            // The nested start answers true but starts nothing: the traffic shows one Stroke, and
            // the log a warning. SetResponse is true as well, though the method's own answer is
            // false, so it tells that a method was there to take the response.
            EXPECT_TRUE(operations.StartMethod(7, L"") && operations.SetResponse(L"yes") && operations.CancelMethod());
        }
    };
    EXPECT_TRUE(operations.StartMethodByName(L"Stroke", L"ui"));
    EXPECT_EQ(bus.traffic.Take(), (Calls{L"Stroke(ui)", L"Response(yes)", L"Cancel()"}));
    EXPECT_EQ(services.log.Get(L"Warning(Possible endless recursion").size(), 1U);
    EXPECT_TRUE(operations.IsAvailable());
}

TEST_F(Methods, ThatDoNotExistOrRunAreOnlyLogged)
{
    Number(1, UInt8);
    EXPECT_FALSE(operations.HasMethod(L"P1") || operations.HasMethod(L"Nothing"));
    // An unknown number is logged and still answered with true, so the result does not prove that
    // a method ran. An unknown name throws instead, and adds no record to the log.
    EXPECT_TRUE(operations.StartMethod(9, L"ui"));
    EXPECT_FALSE(operations.CancelMethod() || operations.SetResponse(L"yes"));
    EXPECT_THROW(operations.StartMethodByName(L"Nothing", L"ui"), CBaseException);
    EXPECT_EQ(services.log.Take(),
              (Calls{L"Error(Access violation!, Method with id 9 does not exist)",
                     L"Warning(Corruption in Method Layer, There is a cancel but no method is running.)",
                     L"Error(There was a response for a method which is not running, yes)"}));
}

TEST_F(Methods, AroundAnEditGoOnAfterOneHasFailed)
{
    CNumericParameter& number = Number(1, UInt8);
    // Without any action an edit may go ahead: both calls answer true.
    EXPECT_TRUE(number.ExecutePreEditAction() && number.ExecutePostEditAction());
    AddMethod(11, L"First");
    AddMethod(12, L"Second");
    number.SetPreEditAction(12, &operations);
    number.AddPostEditAction(11, &operations);
    number.AddPostEditAction(12, &operations);
    FailIn(L"First");

    EXPECT_TRUE(number.ExecutePreEditAction());
    // The failure of First does not keep Second from running, but the result is false for the
    // whole. This differs from the actions around a read or write, where a failure ends the
    // exchange.
    EXPECT_FALSE(number.ExecutePostEditAction());
    EXPECT_EQ(bus.traffic.Take(), (Calls{L"Second(ui)", L"First(ui)", L"Second(ui)"}));
}

} // namespace
