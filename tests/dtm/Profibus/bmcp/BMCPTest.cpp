/*
 * Checks how the busmaster configuration part is built as hexadecimal text and how such a text is
 * taken back. The text is a total length followed by flags and limits, parameters, configuration
 * and tables; the lengths in it are 16 bits wide and count their own two bytes. The fixture feeds
 * the manager from the product's GSD file, a module manager and four user parameters. The tests
 * hand texts to UpdateBMCP, or to Judge and then Adopt, and build the text again to see what has
 * changed. After a refusal it must read as before.
 */
#include "dtm/DeviceModel/common/CommonServices.h"
#include "dtm/DeviceModel/memory/VirtualMemory.h"
#include "dtm/DeviceModel/parameters/NumericParameter.h"
#include "dtm/DeviceModel/parameters/ParameterFactory.h"
#include "dtm/Profibus/bmcp/BMCPText.h"
#include "dtm/Profibus/bmcp/ProfibusBMCPManager.h"
#include "dtm/Profibus/modules/ProfibusModuleManager.h"
#include "dtm/foundation/errors/BaseException.h"
#include "dtm/foundation/text/LanguageSupport.h"
#include "platform/system/Paths.h"
#include "platform/text/Format.h"
#include "tests/dtm/Profibus/gsd/GsdFiles.h"
#include "tests/dtm/support/FakePorts.h"

#include <gtest/gtest.h>

namespace {

// The sections of a text that a frame could hand back, each different from what the DTM builds.
const std::wstring kFlags = L"C000201AF4000000012C00000000";
// The length 0x17 is 23: two bytes for itself, ten of fixed head, the four bytes 1B810000 and
// seven of user parameters. Those seven are 07 for 900, FFFE for 301 and 0000ABCD for 303.
const std::wstring kParameters = L"0017"
                                 L"880A0A0B0F4C01800008"
                                 L"1B810000"
                                 L"07FFFE0000ABCD";
// A length of three leaves one byte, 99. It differs from the 625a that the fixture's modules
// yield, so the built text shows whose configuration it holds.
const std::wstring kConfiguration = L"000399";
// Three tables in a row: the first holds AAAA, the other two are empty, as a length of 2 covers
// only itself.
const std::wstring kTables = L"0004AAAA00020002";

// Two digits make a byte, and the length counts itself. The four sections above give 14 + 23 + 3 +
// 8 = 48 bytes, plus 2 is 50, written as 0032.
std::wstring WithTotalLength(const std::wstring& sections)
{
    return text::Format(L"%04X", 2 + sections.size() / 2) + sections;
}

class BMCPTest : public testing::Test {
protected:
    BMCPTest()
    {
        // The file has to be parsed before its slots and modules can be copied.
        EXPECT_TRUE(gsd.ParseFile(ProductGsdPath()));
        gsd.CopySlots(modules.GetSlots());
        gsd.CopyModules(modules.GetModules());
        // The order of these calls, not that of the ids, is the order of the bytes: ff for 900,
        // fffd for 301, 00000012 for 303. The Float 302 adds no bytes to the text.
        AddUserParameter(900, ValueType::UInt8, 255);
        AddUserParameter(301, ValueType::Int16, -3);
        AddUserParameter(302, ValueType::Float, 1);
        AddUserParameter(303, ValueType::UInt32, 0x12);
        manager.emplace(gsd, made, dtm);
        manager->SetModuleManager(&modules);
    }

    void AddUserParameter(ParameterId id, ValueType type, double value)
    {
        // The range is wide enough for the values in the texts below, so an entry refuses one only
        // where a test narrows its range.
        CParameterFactory(values, nullptr).CreateNumericParameterWithRange(id, L"", type, -1e6, 1e6, 1, value);
        modules.AddUserParameterId(id);
    }

    std::wstring Value(ParameterId id) const { return values.GetPrimitiveParameter(id).GetEngineeringValue(); }

    // The order of the members matters: `made` takes the services, `values` refers into `made`,
    // and `dtm` takes the call log. The manager comes last, so it is destroyed before the objects
    // it was given.
    CGsdExtractor gsd;
    CCommonServices services;
    CSetWithImages made{nullptr, services, L"ProfibusUserParameters", false};
    CVirtualMemory& values = made.Set();
    CProfibusModuleManager modules;
    CallLog calls;
    FakeNotification dtm{calls};
    std::optional<CProfibusBMCPManager> manager;
};

TEST_F(BMCPTest, BuildsTheTextAndTakesItBack)
{
    const std::wstring text = manager->CreateBMCPBinHex();
    // The total 0x31 is 49 bytes: 16 up to the end of the flags, 23 of parameters, 4 of
    // configuration and 6 for three empty tables.
    EXPECT_EQ(text, L"0031A800201AF4000000012C00000000"
                    L"00170064010B0F4C00800008"
                    L"1B810000"
                    L"fffffd00000012"
                    L"0004625a"
                    L"000200020002");
    EXPECT_TRUE(manager->UpdateBMCP(text));
    EXPECT_EQ(manager->CreateBMCPBinHex(), text);
}

TEST_F(BMCPTest, HasOnlyTheFixedBytesWithoutAModuleManager)
{
    // Without modules, 1B810000, the user parameters and the configuration bytes are missing. The
    // parameters shrink to 0x0C, which is the length and the ten bytes of the head, and the total
    // falls to 0x24, or 36.
    EXPECT_EQ(CProfibusBMCPManager(gsd, made, dtm).CreateBMCPBinHex(), L"0024A800201AF4000000012C00000000"
                                                                       L"000C0064010B0F4C00800008"
                                                                       L"0002"
                                                                       L"000200020002");
}

TEST_F(BMCPTest, TakesFlagsAndLimitsFromTheGsdFile)
{
    // The part by itself leaves the total length at 0000. Numbers too large for their field keep
    // their low digits: 267 is 0x10B and becomes 0B, and the timeout 0x12345 becomes 2345.
    const std::pair<const char*, const wchar_t*> cases[] = {
        {"Fail_Safe=2", L"000080000004F4000000000000000000"},
        {"Publisher_supp=1\nExtra_Alarm_SAP_supp=3\nMax_Diag_Data_Len=244", L"00009200F440F4000000000000000000"},
        {"DPV1_Data_Types=1\nMax_Diag_Data_Len=267\nDiag_Update_Delay=5\nAlarm_Sequence_Mode_Count=32\n"
         "C1_Response_Timeout=0x12345",
         L"000084000B05F4052000234500000000"},
    };
    for (const auto& [file, bytes] : cases) {
        ASSERT_TRUE(ParseAsFile(gsd, file));
        EXPECT_EQ(CBMCPPart1(gsd).WriteBMCPPart(), bytes);
    }
}

TEST_F(BMCPTest, AddsTheBytesOfTheSelectedModulesInSlotOrder)
{
    // The constants are given in reverse to show that the number in brackets places the bytes:
    // 0A0B at offset 0, then 12 as 0c at offset 2. Module 11 gets a constant but no length here,
    // and its EE does not appear in the text.
    modules.GetModule(2)->SetUserPrmData({{L"Const(2)", L"12"}, {L"Const(0)", L"0x0A,0x0B"}});
    modules.GetModule(2)->extModulePrmDataLen = 3;
    modules.GetModule(11)->SetUserPrmData({{L"Const(0)", L"0xEE"}});
    // Slot 0 is added after the slots of the file, yet its 6152 stands before 625a. The slot
    // without a module and the one with the unknown module 99 add nothing: the total grows from 49
    // by three parameter bytes and two configuration bytes to 54, or 0x36.
    modules.AddSlot(0, {}, L"", 2);
    modules.AddSlot(5, {}, L"", kNoModule);
    modules.AddSlot(6, {}, L"", 99);

    EXPECT_EQ(manager->CreateBMCPBinHex(), L"0036A800201AF4000000012C00000000"
                                           L"001A0064010B0F4C00800008"
                                           L"1B810000"
                                           L"fffffd00000012"
                                           L"0A0B0c"
                                           L"00066152625a"
                                           L"000200020002");
}

TEST_F(BMCPTest, AdoptsAllButTheConfiguration)
{
    // A text that is judged changes nothing until it is adopted.
    const std::wstring before = manager->CreateBMCPBinHex();
    const std::optional<CAcceptedBmcp> accepted =
        manager->Judge(WithTotalLength(kFlags + kParameters + kConfiguration + kTables));
    ASSERT_TRUE(accepted);
    EXPECT_EQ(Value(900), L"255");
    EXPECT_EQ(manager->CreateBMCPBinHex(), before);

    manager->Adopt(*accepted);

    EXPECT_EQ(Value(900), L"7");
    EXPECT_EQ(Value(301), L"-2");
    EXPECT_EQ(Value(303), L"43981");
    // Flags, head and tables come from the adopted text, while the user bytes are written anew
    // from the values, hence their lower case. The configuration remains 0004625a, one byte longer
    // than the 000399 offered, so the total is 0033 and not 0032.
    EXPECT_EQ(manager->CreateBMCPBinHex(), L"0033C000201AF4000000012C00000000"
                                           L"0017880A0A0B0F4C01800008"
                                           L"1B810000"
                                           L"07fffe0000abcd"
                                           L"0004625a"
                                           L"0004AAAA00020002");
}

TEST_F(BMCPTest, RefusesAMalformedTextAndChangesNothing)
{
    // The total length is computed to fit the given parameters, so that a refusal is due to the
    // section under test and not to a wrong total.
    const auto withParameters = [](const std::wstring& parameters) {
        return WithTotalLength(kFlags + parameters + kConfiguration + kTables);
    };
    // Some cases differ from a good text by very little: half a byte too many, a sign where a
    // digit belongs, user bytes one short at 0016, or a last table whose length 3 promises a byte
    // that does not follow.
    const std::wstring cases[] = {
        L"",
        withParameters(kParameters) + L"0",
        L"0002",
        withParameters(L"0000"),
        withParameters(L"FFFF"),
        withParameters(L"-001"),
        withParameters(L"0002"),
        withParameters(L"000C880A0A0B0F4C01800008"),
        withParameters(L"0016880A0A0B0F4C01800008"
                       L"1B810000"
                       L"07FFFE0000AB"),
        withParameters(L"0017880A0A0B0F4C01800008"
                       L"1B810000"
                       L"07FFFE0000ABZZ"),
        WithTotalLength(kFlags + kParameters + L"0000" + kTables),
        WithTotalLength(kFlags + kParameters + kConfiguration),
        WithTotalLength(kFlags + kParameters + kConfiguration + L"000200020003"),
        // Digits that no part reads.
        WithTotalLength(L"C0zz201AF4000000012C00000000" + kParameters + kConfiguration + kTables),
        withParameters(L"0017880A0Azz0F4C01800008"
                       L"1B810000"
                       L"07FFFE0000ABCD"),
        WithTotalLength(kFlags + kParameters + L"0003zz" + kTables),
        WithTotalLength(kFlags + kParameters + kConfiguration + L"0004AAzz00020002"),
    };
    const std::wstring before = manager->CreateBMCPBinHex();
    for (const std::wstring& text : cases) {
        EXPECT_FALSE(manager->UpdateBMCP(text)) << text;
        // Compared after each text, so that a partial change is reported with the text that caused
        // it.
        EXPECT_EQ(manager->CreateBMCPBinHex(), before) << text;
    }
    // None of the texts above may signal an error; the message is checked below with a whole byte
    // too many, which contradicts the total length.
    EXPECT_EQ(calls.Take(), CallLog::Calls{});

    EXPECT_FALSE(manager->UpdateBMCP(withParameters(kParameters) + L"00"));
    EXPECT_EQ(manager->CreateBMCPBinHex(), before);
    EXPECT_EQ(calls.Take(),
              CallLog::Calls{L"SignalError(The length of the busmaster configuration part provided is inconsistent.)"});
    // The refusal of a stored one is its owner's to report.
    EXPECT_FALSE(manager->UpdateBMCP(withParameters(kParameters) + L"00", BmcpSource::Stored));
    EXPECT_EQ(calls.Take(), CallLog::Calls{});
}

TEST_F(BMCPTest, RefusesAValueThatAnEntryRefuses)
{
    // The DTM would pass on, as its own, a value that its entry refuses: 200 where 0 to 127 may be entered.
    GetLanguageSupport().SetLanguageFromFile(CombinePath(GetModuleDirectory(nullptr), L"XML\\Language.xml"), L"1033");
    dynamic_cast<CNumericParameter&>(made.Images().GetParameterToChange(900)).SetRange({{0, 127}});
    // The fixture's 255 lies outside the narrowed range, so an accepted text first brings the
    // parameter to 7. The refusal then has a valid value to leave in place.
    ASSERT_TRUE(manager->UpdateBMCP(WithTotalLength(kFlags + kParameters + kConfiguration + kTables)));
    ASSERT_EQ(Value(900), L"7");
    const std::wstring before = manager->CreateBMCPBinHex();
    // Empties the log, so that the check below sees only what the refused text causes.
    calls.Take();

    // C8 is 200, which fits into the UInt8 and differs from the accepted text in this byte alone.
    // Only the range of the entry can therefore be the reason for the refusal.
    const std::wstring refused = WithTotalLength(kFlags +
                                                 L"0017880A0A0B0F4C01800008"
                                                 L"1B810000"
                                                 L"C8FFFE0000ABCD" +
                                                 kConfiguration + kTables);
    EXPECT_FALSE(manager->UpdateBMCP(refused));
    EXPECT_EQ(Value(900), L"7");
    EXPECT_EQ(manager->CreateBMCPBinHex(), before);
    EXPECT_EQ(calls.Take(), CallLog::Calls{L"SignalError(The busmaster configuration part was not taken: the parameter "
                                           L"\"900\" would hold a value that cannot be entered. The value must lie "
                                           L"between 0 and 127.)"});
    // The refusal of a stored one is its owner's to report.
    EXPECT_FALSE(manager->UpdateBMCP(refused, BmcpSource::Stored));
    EXPECT_EQ(Value(900), L"7");
    EXPECT_EQ(calls.Take(), CallLog::Calls{});
}

TEST_F(BMCPTest, TakesTheHeadOfAnotherDeviceFromTheFrameAlone)
{
    std::wstring parameters = kParameters;
    // The replacement has the same number of digits, so the lengths remain right and only the
    // ident in the head differs.
    parameters.replace(parameters.find(L"0F4C"), 4, L"1234");
    const std::wstring other = WithTotalLength(kFlags + parameters + kConfiguration + kTables);
    const std::wstring before = manager->CreateBMCPBinHex();
    EXPECT_FALSE(manager->UpdateBMCP(other, BmcpSource::Stored));
    EXPECT_EQ(manager->CreateBMCPBinHex(), before);
    EXPECT_EQ(Value(900), L"255");
    EXPECT_EQ(calls.Take(), CallLog::Calls{});

    // The same stored text with the device's own ident is accepted, which shows that the ident
    // alone stopped the one before.
    EXPECT_TRUE(
        manager->UpdateBMCP(WithTotalLength(kFlags + kParameters + kConfiguration + kTables), BmcpSource::Stored));
    EXPECT_TRUE(manager->UpdateBMCP(other));
    // The twelve bytes after the first part are the parameter length and the whole head. The
    // foreign 1234 must now be built into the text in place of 0F4C.
    EXPECT_EQ(Bmcp::Slice(manager->CreateBMCPBinHex(), CBMCPPart1::kSize, 12), L"0017880A0A0B123401800008");
}

TEST_F(BMCPTest, FindsAnotherDeviceOnlyInAWholeHead)
{
    // The part is asked directly, with no total length in front. A whole head takes twelve bytes,
    // length included; the last text has eleven and still shows 1234 in the usual place.
    const CBMCPPart2 part(gsd, made);
    EXPECT_FALSE(part.NamesAnotherDevice(L"000C880A0A0B0F4C01800008"));
    EXPECT_TRUE(part.NamesAnotherDevice(L"000C880A0A0B123401800008"));
    // Refused as too short, and not for the ident that it seems to hold.
    EXPECT_FALSE(part.NamesAnotherDevice(L"000C880A0A0B1234018000"));
}

TEST_F(BMCPTest, AcceptsTablesThatEndEarly)
{
    // The first table holds two bytes, the second is empty, and the third is missing altogether.
    // That is accepted, whereas a table whose length runs past the end is not.
    EXPECT_TRUE(CBMCPPart4().IsValidBMCP(L"000400000002"));
}

TEST_F(BMCPTest, ThrowsWhenTheTextCannotBeBuilt)
{
    // The 65500 configuration bytes would still fit a 16-bit length of their own. With the other
    // sections, which take at least 47 bytes with all lengths, the total passes 65535 and no
    // longer fits its four digits.
    std::wstring tooLong;
    for (int count = 0; count < 65500; ++count) {
        tooLong += L"0x10,";
    }
    modules.AddModule(L"Huge", 20, tooLong);
    modules.SetSelectedModule(1, 20);
    EXPECT_THROW(manager->CreateBMCPBinHex(), CBaseException);

    // The huge module has to leave the slot first, or it would cause the second failure too. What
    // is left to fail is the id 999, for which no parameter was created.
    modules.SetSelectedModule(1, 11);
    modules.AddUserParameterId(999);
    EXPECT_THROW(manager->CreateBMCPBinHex(), CBaseException);
}

} // namespace
