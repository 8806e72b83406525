/*
 * Checks the Profibus command table against the actuator's catalogue, without a device. The
 * selector turns a parameter id and a direction into a command and transaction, and the assembler
 * builds request data from the parameter set or stores response data into it. The fixture's
 * helpers join these steps and return the slot and index with the hex data, so a test can compare
 * whole records. Values are entered and read back as engineering text.
 */
#include "tests/dtm/product/tables/ActuatorTables.h"

#include "dtm/DeviceModel/commands/CommandAssembler.h"
#include "dtm/DeviceModel/commands/CommandSelector.h"
#include "dtm/DeviceModel/communication/CommunicationOptimizer.h"
#include "dtm/DeviceModel/communication/ICommunication.h"
#include "dtm/Profibus/commands/ProfibusBlockStore.h"
#include "dtm/foundation/errors/BaseException.h"
#include "dtm/product/commands/ProfibusCommandInitializer.h"
#include "platform/text/Format.h"

#include <set>

namespace {

using enum CommandDirection;

/// The assembler only asks it for an optimizer.
class NoCommunication final : public ICommunication {
public:
    void ReadParameter(ParameterId) override {}
    void WriteParameter(ParameterId, bool) override {}
    void HandleCommunicationRequest(const CommunicationRequest&) override {}
    ICommunicationOptimizer* GetOptimizer() const override { return nullptr; }
    // An optimizer handed over is destroyed on return, and GetOptimizer still answers null.
    void SetOptimizer(std::unique_ptr<ICommunicationOptimizer>) override {}
    std::wstring NameParameter(ParameterId id) const override { return std::to_wstring(id); }
    std::vector<ParameterId> CarriedBy(ParameterId, CommandDirection, const IVirtualMemory&) const override
    {
        return {};
    }
    void HoldConnection() override {}
    bool ReleaseConnection() override { return true; }
};

class CommandTableTest : public ActuatorTables {
protected:
    // The base fixture has filled memory by now, and the members below exist, built in the order
    // of their declaration. The assembler takes communication, so that has to stay above it.
    CommandTableTest() { CProfibusCommandInitializer(assembler, selector).Initialize(); }

    const CProfibusCommandBlock* Block(CommandId id) const
    {
        // Null if the assembler has no command of this id, or one that is not a Profibus block.
        return dynamic_cast<const CProfibusCommandBlock*>(assembler.GetCommand(id));
    }

    /// As "slot/index".
    std::wstring Address(ParameterId id, CommandDirection direction) const
    {
        const CProfibusCommandBlock* block = Block(selector.GetCommandIdentifierForParameter(id, direction).commandId);
        return text::Format(L"%u/%u", block->GetSlot(), block->GetIndex());
    }

    /// What a write of the parameter sends, as "slot/index data".
    std::wstring Request(ParameterId id) const
    {
        const auto [command, transaction] = selector.GetCommandIdentifierForParameter(id, Write);
        return Address(id, Write) + L" " + assembler.AssembleRequest(command, transaction);
    }

    /// Answers a read of the parameter, and returns where it went.
    std::wstring Answer(ParameterId id, const std::wstring& data)
    {
        assembler.DisassembleResponse(selector.GetCommandIdentifierForParameter(id, Read), data);
        return Address(id, Read);
    }

    std::wstring Value(ParameterId id) const { return Get(id).GetEngineeringValue(); }

    NoCommunication communication;
    CCommandSelector selector{services};
    CCommandAssembler assembler{memory, services, communication};
};

TEST_F(CommandTableTest, HoldsAllCommands)
{
    std::size_t reads = 0;
    std::size_t responseItems = 0;
    std::size_t requestItems = 0;
    std::set<ParameterId> undefined;
    // The range spans 145 ids and 222 is the one gap, which leaves 144 blocks, 97 of them reads.
    for (CommandId id = 100; id <= 244; ++id) {
        const CProfibusCommandBlock* block = Block(id);
        ASSERT_EQ(block == nullptr, id == 222) << id;
        if (!block) {
            continue;
        }
        reads += block->GetDirection() == Read;
        responseItems += block->GetResponseItems().size();
        requestItems += block->GetRequestItems().size();
        // Only the items that carry the block's own direction are checked against the set. The ids
        // collected here have a place in a record but no parameter in the catalogue.
        for (const auto& item : block->GetDirection() == Read ? block->GetResponseItems() : block->GetRequestItems()) {
            if (!memory.Contains(item.parameterId)) {
                undefined.insert(item.parameterId);
            }
        }
    }
    EXPECT_EQ(reads, 97u);
    EXPECT_EQ(responseItems, 267u);
    EXPECT_EQ(requestItems, 152u);
    EXPECT_EQ(undefined, (std::set<ParameterId>{31, 35, 36, 54, 55, 56, 70, 108, 120, 147, 247, 248, 702}));
    // Commands share the lookup with the parameters: 244 is found as 30000 + 244.
    EXPECT_EQ(services.GetLookup().GetIDForName(L"244"), 30244u);
}

TEST_F(CommandTableTest, SelectsARecordOnlyThroughItsRegisteredParameters)
{
    int readable = 0;
    int writable = 0;
    for (ParameterId id = 0; id <= 1310; ++id) {
        readable += selector.HasReadCommand(id);
        writable += selector.HasWriteCommand(id);
    }
    EXPECT_EQ(readable, 101);
    EXPECT_EQ(writable, 49);

    EXPECT_EQ(Address(50, Read), L"1/35");
    EXPECT_EQ(Address(703, Write), L"1/88");
    EXPECT_THROW(Address(50, Write), CBaseException);
    EXPECT_THROW(Address(703, Read), CBaseException);
    // The record 1/56 does carry 88, but it is reached through 107, as the test of whole reads
    // shows. Being an item of a record does not make a parameter selectable.
    EXPECT_THROW(Address(88, Read), CBaseException);
}

TEST_F(CommandTableTest, WritesWholeRecords)
{
    const struct {
        std::vector<std::pair<ParameterId, std::wstring>> entries;
        ParameterId written;
        const wchar_t* request;
    } cases[] = {
        {{{77, L"45"}, {78, L"60"}, {79, L"4"}}, 79, L"1/52 2D3C04"},
        {{{10, L"2.5"}}, 10, L"1/10 40200000"},
        {{{80, L"16385"}}, 80, L"1/53 00004001"},
        {{{82, L"1"}, {83, L"75"}}, 83, L"1/54 0142960000"},
        {{{233, L"24"}, {234, L"12"}, {235, L"2026"}, {236, L"13"}, {237, L"5"}, {238, L"59"}},
         238,
         L"1/79 180C07EA0D053B"},
        {{{292, L"8"}}, 258, L"0/255 0800FDE8"},
        {{{259, L"47"}, {260, L"2"}, {787, L"10"}, {262, L"3"}, {265, L"17"}},
         265,
         L"1/72 2F02424800004120000042480000"
         L"0300424800004248000042480000"
         L"00000011"},
        {{{718, L"5"}, {794, L"100"}},
         794,
         L"1/72 2F02424800004120000042480000"
         L"0300424800004248000042480000"
         L"0500424800004248000042480000"
         L"0000424800004248000042C80000"
         L"00000011"},
    };
    // The cases share one parameter set, so their order matters: the last request still contains
    // 2F, 02 and 10.0 from the case before it. Both go to 1/72, but 265 sends two groups of 14
    // bytes plus 4, which is 32 bytes, and 794 sends four groups plus 4, which is 60. Numbers go
    // out high byte first, so 2.5 becomes 40200000.
    for (const auto& [entries, written, request] : cases) {
        for (const auto& [id, text] : entries) {
            EXPECT_TRUE(Enter(id, text)) << id;
        }
        EXPECT_EQ(Request(written), request);
    }
}

TEST_F(CommandTableTest, ReadsWholeRecords)
{
    EXPECT_EQ(Answer(24, L"1388"), L"1/24");
    EXPECT_EQ(Value(24), L"5000");

    // Ten pairs of 4 and 2 bytes fill 88 to 107. The first pair is 5F5E1000 and 0020, the zeros
    // cover eight pairs, and the last is FFFFFFFF and 8001, which would turn negative if read as
    // signed.
    EXPECT_EQ(Answer(107, L"5F5E10000020" + std::wstring(8 * 12, L'0') + L"FFFFFFFF8001"), L"1/56");
    EXPECT_EQ(Value(88), L"1600000000");
    EXPECT_EQ(Value(89), L"32");
    EXPECT_EQ(Value(106), L"4294967295");
    EXPECT_EQ(Value(107), L"32769");

    // 12.99 per cent: the format of the bulk words has no decimals.
    EXPECT_EQ(Answer(287, L"0513" + std::wstring(15 * 4, L'0')), L"1/84");
    EXPECT_EQ(Value(272), L"12");
}

TEST_F(CommandTableTest, SkipsTheEchoOfTheCallInTheIdentificationRecord)
{
    const std::wstring answer = L"0800FDE8" + std::wstring(20, L'0') + L"0030" + std::wstring(40, L'0') +
                                L"534E2D30313233343536373839414243"
                                L"0002"
                                L"56010203"
                                L"0004F60000010101"
                                L"0003";
    EXPECT_EQ(Answer(258, answer), L"0/255");
    // FDE8, the third and fourth bytes of the answer, is 65000. The fields after it match only if
    // every item before them has its exact length, such as the 16 characters of 253.
    EXPECT_EQ(Value(294), L"65000");
    EXPECT_EQ(Value(253), L"SN-0123456789ABC");
    EXPECT_EQ(Value(289) + Value(295) + Value(296) + Value(297), L"V123");
    EXPECT_EQ(Value(255), L"62976");
    EXPECT_EQ(Value(258), L"3");
}

TEST_F(CommandTableTest, RefusesARecordWithAnUndefinedItem)
{
    EXPECT_THROW(Request(72), std::exception);
    EXPECT_THROW(Answer(72, L"050607"), std::exception);
    // Both still hold the catalogue's 1 and none of the bytes 05, 06 or 07, so the refused answer
    // has left neither of them changed.
    EXPECT_EQ(Value(71), L"1");
    EXPECT_EQ(Value(72), L"1");
}

TEST(BlockStoreTest, KeepsTheFirstBlockOfAnId)
{
    CProfibusBlockStore store;
    store.AddBlock(std::make_unique<CProfibusCommandBlock>(109, 1, 6, Write), 109);
    // Same id but index 7: the store keeps the block with index 6 and does not replace it.
    store.AddBlock(std::make_unique<CProfibusCommandBlock>(109, 1, 7, Write), 109);

    ASSERT_NE(store.GetBlock(109), nullptr);
    EXPECT_EQ(store.GetBlock(109)->GetIndex(), 6u);
    EXPECT_EQ(store.GetBlock(110), nullptr);
}

} // namespace
