/*
 * Feeds small GSD texts to the number and byte-list helpers, the parser, the extractor and the
 * device reader, and compares what comes out. Parser cases go through Parse, which hands back the
 * filled GsdContents. Extractor cases write a temporary file or read the installed GSD file, then
 * ask by keyword or copy out the slots and modules. The last case checks what the host and the log
 * hear when a file yields no modules. The expected values also fix how odd input is treated:
 * duplicates, missing numbers, unfinished blocks and values out of range.
 */
#include "tests/dtm/Profibus/gsd/GsdFiles.h"

#include "dtm/Profibus/gsd/DeviceGsd.h"
#include "dtm/Profibus/gsd/GsdParser.h"
#include "dtm/Profibus/gsd/GsdText.h"
#include "platform/text/Encoding.h"
#include "tests/dtm/support/FakeHost.h"
#include "tests/dtm/support/LogWatch.h"
#include "tests/support/ScratchFolder.h"

#include <gmock/gmock.h>

#include <random>

namespace {

using Ids = std::vector<ModuleId>;

// Returns the contents even when the parse fails, because an ASSERT_ macro cannot be used in a
// function that returns a value. A caller then goes on with whatever was filled in up to the bad
// line.
GsdContents Parse(std::wstring_view text)
{
    GsdContents contents;
    // The parser writes into the contents it is given, so they have to exist before it and are
    // complete only after Parse returns.
    EXPECT_TRUE(CGsdParser(contents).Parse(text));
    return contents;
}

TEST(GsdTextTest, FormatsByteLists)
{
    // Digits after a lower-case 0x are copied as they stand, so 0x3 stays one digit and AB keeps
    // its case. Other entries are read as decimal and written as lower-case hex with an even
    // number of digits: 19 gives 13, 256 gives 0100, 171 gives ab. An entry that is no number,
    // such as 0X13, counts as 0, and so does the gap in "1,,2", but a blank after the last comma
    // adds nothing.
    const std::pair<const wchar_t*, const wchar_t*> cases[] = {
        {L" 0x13,0x23", L"1323"}, {L"19, 35", L"1323"}, {L"", L"00"},       {L"256", L"0100"},      {L"0X13", L"00"},
        {L"0x3", L"3"},           {L"1,,2", L"010002"}, {L"0x13, ", L"13"}, {L"0xAB,171", L"ABab"},
    };
    for (const auto& [list, digits] : cases) {
        EXPECT_EQ(FormatConfiguration(list), digits) << list;
    }
    // 2147483647 is 7fffffff, eight digits, so even the largest positive 32-bit number has to stay
    // far below 32 characters.
    EXPECT_LT(FormatConfiguration(L"2147483647").size(), 32u);
}

TEST(GsdTextTest, ConvertsNumbers)
{
    // The arguments after the base are whether to write a prefix and the least number of digits.
    // The prefix does not count as a digit, so 255 with two digits is 0xff.
    EXPECT_EQ(FormatNumber(255, 16, true, 2), L"0xff");
    EXPECT_EQ(FormatNumber(255, 16, false, 4), L"00ff");
    // A negative number in base 16 appears as its 32-bit two's complement, without a minus sign.
    EXPECT_EQ(FormatNumber(-1, 16, false, 0), L"ffffffff");
    EXPECT_EQ(FormatNumber(0, 16, false, 0), L"0");
    // The sign is not counted among the three digits, and base 10 has no prefix even when one is
    // asked for.
    EXPECT_EQ(FormatNumber(-7, 10, true, 3), L"-007");

    // Leading blanks are skipped, but a trailing character that is no digit makes the whole text
    // count as 0 instead of stopping at the 12.
    EXPECT_EQ(StringToLong(L" -12", 10), -12);
    EXPECT_EQ(StringToLong(L"12a", 10), 0);
    EXPECT_EQ(StringToLong(L"", 10), 0);
    EXPECT_EQ(StringToLong(L"0x1F", 16), 31);
    // Numbers beyond 32 bits are held at the nearest limit rather than wrapped. The lower limit is
    // written as a subtraction because the literal 2147483648 does not fit into an int.
    EXPECT_EQ(StringToLong(L"99999999999999999999999", 10), 2147483647);
    EXPECT_EQ(StringToLong(L"-2147483649", 10), -2147483647 - 1);
}

TEST(GsdExtractorTest, FindsKeywordsInAnyCase)
{
    CGsdExtractor gsd;
    // Covers a semicolon inside quotes, a comment directly after a value, a repeated keyword, and
    // lines continued by a backslash. Text after the backslash is dropped, and the blank line and
    // the comment line before the continuation are skipped. The last line promises a continuation
    // that never comes.
    ASSERT_TRUE(ParseAsFile(gsd, "#Profibus_DP\r\n"
                                 "VENDOR_NAME = \"A; B\" ; comment\r\n"
                                 "\tIdent_Number = 0x0F4C;comment\r\n"
                                 "Capital = 0X10\r\n"
                                 "Twice = 1\r\n"
                                 "Twice = 20 ms\r\n"
                                 "User_Prm_Data = 0x01, \\ dropped\r\n\r\n; comment\r\n    0x02\r\n"
                                 "Unfinished = 1\\\r\n"));

    EXPECT_EQ(gsd.GetKeywordText(L"Vendor_Name"), L"A; B");
    EXPECT_TRUE(gsd.HasKeywordText(L"vendor_name"));
    // Quoted texts and numbers are looked up separately, so a keyword that has a text does not
    // also have a value.
    EXPECT_FALSE(gsd.HasKeywordValue(L"Vendor_Name"));
    // 0x0F4C is 15 * 256 + 4 * 16 + 12 = 3916.
    EXPECT_EQ(gsd.GetKeywordValue(L"IDENT_number"), 3916);
    EXPECT_EQ(gsd.GetKeywordValue(L"Capital"), 0);
    // The later line replaces the earlier one, and the unit after the number is ignored.
    EXPECT_EQ(gsd.GetKeywordValue(L"Twice"), 20);
    EXPECT_EQ(gsd.GetUserPrmDataText(L"User_Prm_Data"), L"0x01, 0x02");
    // Unlike the other lookups, the one for user parameter data depends on the case of the
    // keyword; the line above finds the same entry by its exact spelling.
    EXPECT_FALSE(gsd.HasUserPrmDataText(L"user_prm_data"));
    // A line whose continuation is cut off by the end of the file is not stored at all, not even
    // with the part that was read.
    EXPECT_FALSE(gsd.HasKeywordValue(L"Unfinished"));
}

TEST(GsdExtractorTest, ForgetsTheLastFileWhenTheNextIsMissing)
{
    CGsdExtractor gsd;
    // The entry for slot 7 is a marker: it shows whether CopySlots touches the target. Before the
    // first ParseFile it leaves the map as it is.
    SlotMap slots{{7, {}}};
    gsd.CopySlots(slots);
    EXPECT_EQ(slots.size(), 1u);
    EXPECT_FALSE(gsd.HasKeywordValue(L"Fail_Safe"));

    ASSERT_TRUE(gsd.ParseFile(ProductGsdPath()));
    EXPECT_FALSE(gsd.ParseFile(L"missing.gsd"));

    // After a failed read the copy does replace the target, and with nothing, so neither the
    // marker nor the slots of the product's file remain.
    gsd.CopySlots(slots);
    EXPECT_TRUE(slots.empty());
    EXPECT_FALSE(gsd.HasKeywordText(L"Vendor_Name"));
    // Fail_Safe was absent before the first read, but after a failed one it is there with the
    // value 0.
    EXPECT_TRUE(gsd.HasKeywordValue(L"Fail_Safe"));
    EXPECT_EQ(gsd.GetKeywordValue(L"Fail_Safe"), 0);
}

TEST(GsdParserTest, ReadsModules)
{
    // A module may have its number on the line after its heading; one without gets the next number
    // after the module before it. So First is 1, Numbered is 7 and Next is 8. Same number repeats
    // 7 and is dropped, and Never ends is not kept because its EndModule is missing.
    const ModuleMap modules = Parse(LR"(
        Module = "First" 0x13,\
                 0x23
        EndModule
        Module = "Numbered" 19
        7
        Ext_Module_Prm_Data_Len = 2
        PrmText = 1
        EndPrmText
        Ext_User_Prm_Data_Const(0) = 1
        Ext_User_Prm_Data_Const(0) = 2,3
        Ext_User_Prm_Data_Ref(0) = 1
        EndModule
        Module = "Same number" 0x00
        7
        EndModule
        Module = "Next" 0x10
        Ext_Module_Prm_Data_Len = 5 ; stands where the number belongs
        EndModule
        Module = "Never ends" 0x10
        9)")
                                  .modules;

    ASSERT_EQ(modules.size(), 4u);
    // The entry -1 is added by the parser. The only module with the configuration 0x00 was the
    // dropped duplicate, so it does not count as an empty module here.
    EXPECT_EQ(modules.at(-1).GetName(), L"<Empty>");
    // The blank before the first byte is kept, and the two lines are joined without the backslash
    // or the indentation.
    EXPECT_EQ(modules.at(1).GetConfiguration(), L" 0x13,0x23");
    EXPECT_EQ(modules.at(7).GetName(), L"Numbered");
    EXPECT_EQ(modules.at(7).extModulePrmDataLen, 2);
    // The second Const(0) replaces the first, and the Ref line is not part of these lines.
    EXPECT_EQ(modules.at(7).GetUserPrmData(), (UserPrmLines{{L"Ext_User_Prm_Data_Const(0)", L"2,3"}}));
    // The length line stands where the number is expected, so it is used up there and the length
    // stays 0.
    EXPECT_EQ(modules.at(8).extModulePrmDataLen, 0);
    EXPECT_TRUE(modules.at(8).GetUserPrmData().empty());
}

TEST(GsdParserTest, ReadsSlots)
{
    // Slots take a name, a default and then either a range or a list of module numbers. Slot 1 is
    // defined twice to show that the first definition stays, and slot 3 lacks the module numbers.
    const SlotMap slots = Parse(LR"(
        Max_Module = 9
        SlotDefinition
        Slot(1) = "Range" 2 2 - 4
        Slot(1) = "Again" 1 1
        slot(2) = "List" 1 1, 4,7
        Slot(3) = "One token" 1
        EndSlotDefinition)")
                              .slots;

    // Max_Module = 9 adds no slots here, because the file defines its own.
    ASSERT_EQ(slots.size(), 3u);
    EXPECT_EQ(slots.at(1).name, L"Range");
    EXPECT_EQ(slots.at(1).possibleModuleIds, (Ids{2, 3, 4}));
    EXPECT_EQ(slots.at(1).selectedModuleId, 11);
    EXPECT_EQ(slots.at(2).possibleModuleIds, (Ids{1, 4, 7}));
    // An incomplete definition still makes a slot, but without a name, modules or selection.
    EXPECT_EQ(slots.at(3).name, L"");
    EXPECT_EQ(slots.at(3).possibleModuleIds, Ids{});
    EXPECT_EQ(slots.at(3).selectedModuleId, -1);
}

TEST(GsdParserTest, GivesAFileWithoutSlotsOneForEachModuleItAllows)
{
    const std::wstring oneModule = L"Max_Module = 3\nModule = \"A\" 0x13\nEndModule\n";
    const SlotMap slots = Parse(oneModule).slots;
    ASSERT_EQ(slots.size(), 3u);
    EXPECT_EQ(slots.at(3).name, L"Slot 3");
    // The file has no module with the configuration 0x00, so each slot also offers the added empty
    // module -1 and starts with it.
    EXPECT_EQ(slots.at(3).possibleModuleIds, (Ids{1, -1}));
    EXPECT_EQ(slots.at(3).selectedModuleId, -1);

    const GsdContents withEmptyModule = Parse(oneModule + L"Module = \"B\" 0x00\nEndModule\n");
    // Module B has the configuration 0x00 and takes the part of the empty module: -1 is not added,
    // and the slots start with 2.
    EXPECT_FALSE(withEmptyModule.modules.contains(-1));
    EXPECT_EQ(withEmptyModule.slots.at(1).possibleModuleIds, (Ids{1, 2}));
    EXPECT_EQ(withEmptyModule.slots.at(1).selectedModuleId, 2);
}

TEST(GsdParserTest, ReadsTheDescriptionsOfUserParameters)
{
    // The first text for a number stays, so Again is ignored. Description 1 sets each property, 2
    // sets none and 3 gives only a type and a default.
    const GsdContents contents = Parse(LR"(
        PrmText = 4
        Text (0) = "Off"
        Text (0) = "Again"
        TEXT (1) = "On"
        EndPrmText
        ExtUserPrmData = 1 "The mode"
        BitArea(4-6) 2  0-7
        Prm_Text_Ref = 4
        Visible = 0
        EndExtUserPrmData
        ExtUserPrmData = 2 "Bare"
        EndExtUserPrmData
        ExtUserPrmData = 3 "Fixed"
        Unsigned8 5
        EndExtUserPrmData)");

    EXPECT_EQ(contents.prmTexts.at(4).texts, (std::map<std::int32_t, std::wstring>{{0, L"Off"}, {1, L"On"}}));
    const auto describe = [&](std::int32_t number) {
        const CExtUserPrmData& data = contents.extUserPrmData.at(number);
        return data.name + L'|' + data.dataType + L'|' + data.defaultText + L'|' + data.allowedValues + L'|' +
               std::to_wstring(data.textReference) + L'|' + data.visible;
    };
    EXPECT_EQ(describe(1), L"\"The mode\"|BitArea(4-6)|2|0-7|4|0");
    // Without a type line, a description has the type, default and values of the one before it,
    // while the text reference and the visibility start again at 0 and 1.
    EXPECT_EQ(describe(2), L"\"Bare\"|BitArea(4-6)|2|0-7|0|1");
    // With no allowed values given, the default 5 stands for them too.
    EXPECT_EQ(describe(3), L"\"Fixed\"|Unsigned8|5|5|0|1");
}

TEST(GsdParserTest, StopsAtAMalformedLine)
{
    // The cases are missing equals signs, blocks opened inside a block of the same kind, missing
    // values and misplaced brackets. Text needs a blank before its bracket, so Text(0) is
    // malformed although Slot(1) is not.
    const wchar_t* const cases[] = {
        L"PrmText 1",
        L"PrmText = 1\nPrmText = 2",
        L"PrmText = 1\nText (0)",
        L"PrmText = 1\nText(0) = \"Off\"",
        L"PrmText = 1\nText () = \"Off\"",
        L"ExtUserPrmData = 1",
        L"ExtUserPrmData = 1 \"A\"\nExtUserPrmData = 2 \"B\"",
        L"ExtUserPrmData = 1 \"A\"\nUnsigned8",
        L"SlotDefinition\nSlotDefinition",
        L"SlotDefinition\nSlot(1) =",
        L"SlotDefinition\n)Slot(1) = \"A\" 1 1",
        L"Module = \"A\" 1\nModule = \"B\" 2",
        L"Module = \"A\" 1\n1\nExt_Module_Prm_Data_Len 3",
        L"Module = \"A\" 1\n1\nExt_User_Prm_Data_Const(0)",
    };
    for (const std::wstring malformed : cases) {
        GsdContents contents;
        EXPECT_FALSE(CGsdParser(contents).Parse(L"Max_Module = 2\n" + malformed)) << malformed;
        // What was read before the bad line stays, here the one keyword Max_Module. The final
        // steps that add the empty module and make slots from Max_Module do not run, so both maps
        // stay empty.
        EXPECT_EQ(contents.numberKeywords.size(), 1u) << malformed;
        EXPECT_TRUE(contents.modules.empty() && contents.slots.empty()) << malformed;
    }
}

TEST(GsdParserTest, SurvivesAnyJumbleOfItsOwnWords)
{
    const wchar_t* const words[] = {L"\nModule",
                                    L"\nEndModule",
                                    L"\nPrmText=",
                                    L"\nText (",
                                    L"\nEndPrmText",
                                    L"\nExtUserPrmData=1 ",
                                    L"\nEndExtUserPrmData",
                                    L"\nSlotDefinition\nSlot(",
                                    L"\n2147483647\n",
                                    L"\n",
                                    L"=",
                                    L"\"",
                                    L"(",
                                    L")",
                                    L",",
                                    L"-",
                                    L" ",
                                    L"\\",
                                    L";",
                                    L"0x",
                                    L"7 "};
    // The generator has its default seed, so each run tries the same 5000 texts of 16 words and a
    // failure can be repeated.
    std::minstd_rand random;
    for (int round = 0; round < 5000; ++round) {
        std::wstring jumble;
        for (int count = 0; count < 16; ++count) {
            jumble += words[random() % std::size(words)];
        }
        GsdContents contents;
        // Whether the jumble parses does not matter, only that no exception leaves the parser.
        EXPECT_NO_THROW(CGsdParser(contents).Parse(jumble)) << jumble;
    }
}

TEST(ProductGsdTest, DescribesOneSlotWithThirteenModules)
{
    CGsdExtractor gsd;
    ASSERT_TRUE(gsd.ParseFile(ProductGsdPath()));
    EXPECT_EQ(gsd.GetKeywordText(L"Vendor_Name"), L"Dravelton");

    SlotMap slots;
    gsd.CopySlots(slots);
    ASSERT_EQ(slots.size(), 1u);
    EXPECT_EQ(slots.at(1).possibleModuleIds, (Ids{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}));

    // 0x6n is n + 1 words of output, 0x5n as many of input.
    ModuleMap modules;
    gsd.CopyModules(modules);
    std::wstring configurations;
    for (const ModuleId id : slots.at(1).possibleModuleIds) {
        // The lookup with at throws if the slot offers a number that no module has, so this loop
        // also checks that the two maps fit together.
        configurations += modules.at(id).GetFormattedConfiguration() + L' ';
    }
    // The first entry, 6256, thus stands for 3 words of output and 7 of input.
    EXPECT_EQ(configurations, L"6256 6152 6154 6155 6155 6055 6254 6154 6255 6056 625a 6056 6158 ");

    // A master that is configured from the file alone sends the same bytes as one that the DTM configures.
    EXPECT_EQ(FormatConfiguration(gsd.GetUserPrmDataText(L"Ext_User_Prm_Data_Const(0)")),
              L"800008"
              L"1B810000"
              L"010000000000000000000000003C000000001400000032");
}

TEST(DeviceGsdTest, TellsTheFrameAndTheLogOfAFileThatDescribesNoModules)
{
    const ScratchFolder folder;
    folder.Write(L"DRVT0F4C.gsd", ReadBytes(ProductGsdPath()));
    folder.Write(L"empty\\DRVT0F4C.gsd", "");
    folder.Write(L"broken\\DRVT0F4C.gsd", "SlotDefinition\nSlotDefinition\nEndSlotDefinition\n");
    // This makes a directory that bears the name of the GSD file, so the path exists but cannot be
    // read as a file.
    folder.Write(L"folder\\DRVT0F4C.gsd\\inside", "");
    folder.Write(L"missing\\other.gsd", "");
    const std::pair<const wchar_t*, bool> cases[] = {
        {L"", true}, {L"empty\\", false}, {L"broken\\", false}, {L"folder\\", false}, {L"missing\\", false},
    };
    for (const auto& [place, sound] : cases) {
        const std::wstring path = folder.Path(place + std::wstring(L"DRVT0F4C.gsd"));
        // The host and the log watch are new for each row, and both exist before the read, so what
        // they hold comes from this file alone.
        FakeHost dtm;
        const LogWatch log;
        CGsdExtractor gsd;
        ReadDeviceGsd(gsd, path, dtm.notification);
        if (sound) {
            EXPECT_THAT(dtm.calls.Take(), testing::IsEmpty());
            EXPECT_TRUE(gsd.DescribesModules());
        } else {
            // Exactly one call is expected, whichever way the file fails, and it has to name the
            // path.
            EXPECT_THAT(dtm.calls.Take(), testing::ElementsAre(testing::AllOf(testing::StartsWith(L"SignalError("),
                                                                              testing::HasSubstr(path))))
                << place;
            EXPECT_THAT(log.Text(), testing::AllOf(testing::HasSubstr(";1;"), testing::HasSubstr(text::ToAnsi(path))))
                << place;
        }
    }
}

} // namespace
