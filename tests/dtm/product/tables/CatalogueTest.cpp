/*
 * Pins the actuator's parameter catalogue to fixed expectations: the byte layout of the main value
 * image, names, text keys, limits, formats and enumeration entries. The fixture fills one set
 * before each test, and the tests query it by parameter id. Two tests build a second set with the
 * same initializer, to show that both start out equal and that a change to one leaves the other
 * alone. A change to the catalogue's order, sizes or defaults shows up in the image string.
 */
#include "tests/dtm/product/tables/ActuatorTables.h"
#include "tests/dtm/support/ImagesForTests.h"

#include "dtm/DeviceModel/parameters/EnumParameter.h"
#include "dtm/DeviceModel/parameters/NumericParameter.h"
#include "dtm/foundation/text/LanguageSupport.h"
#include "interfaces/ParameterIds.h"
#include "platform/system/Paths.h"
#include "platform/text/Format.h"
#include "platform/text/Hex.h"

#include <algorithm>

namespace {

using CatalogueTest = ActuatorTables;

/// Every value of the stored image, in order: id, size, and the bytes that it starts with unless they are all 0.
/// Stored projects depend on this.
constexpr const wchar_t* kStoredImage =
    L"300:2=3000 584:1=A0 310:16 363:4 373:2 383:2=0140 393:2=0003 600:3 403:1 423:2 433:1 323:1 333:1=02 343:1=01 "
    L"353:1=01 413:2 443:1 453:1=01 463:1=02 473:1=FA 483:4 493:2 503:2=0140 513:2=0003 523:1 533:2 543:2 553:1 "
    L"563:16 573:16 583:16 1150:1=08 1160:1=08 1170:1 1180:1=08 1190:4 1200:1 1210:1 1220:4 1230:1 1240:1 1250:16 "
    L"1260:16 1270:16 1280:1=01 1290:1 1300:1 1310:16 140:2 141:1 132:1 133:1 134:1 135:1 136:2 137:2 138:2 4:1 "
    L"5:4 6:1 7:4 8:1=3C 10:4=00000040 11:4=0000A040 21:2 22:2 23:2 24:2 25:2 26:2 27:2 28:2 29:2 30:2 38:16 "
    L"39:1=01 40:1 41:32 42:8 43:22 79:1=03 77:1=3C 78:1=3C 51:1 52:2 53:2 219:1 224:1 220:4=00002041 "
    L"221:4=00002041 222:4=00000040 223:1=01 225:4=00002041 226:4=00002041 227:4=00000040 228:1=01 3:1 80:4 179:1 "
    L"194:1 259:1 260:1 261:4=00004842 787:4=00004842 788:4=00004842 262:1 263:1 264:4=00004842 789:4=00004842 "
    L"790:4=00004842 718:1 719:1 720:4=00004842 791:4=00004842 792:4=00004842 721:1 722:1 723:4=00004842 "
    L"793:4=00004842 794:4=00004842 265:4 180:1 181:1 182:4=00004842 795:4=00004842 796:4=00004842 183:1 184:1 "
    L"185:4=00004842 797:4=00004842 798:4=00004842 186:1 187:1 188:4=00004842 809:4=00004842 810:4=00004842 189:1 "
    L"190:1 191:4=00004842 799:4=00004842 800:4=00004842 208:1 209:1 210:1 211:1 212:1 214:1 215:1 216:1 217:1 "
    L"218:1 57:2 58:2 34:2=3000 33:16 74:1=0F 75:1=0F 46:16 49:16 48:16 47:1=FF 50:16 88:4 89:2 90:4 91:2 92:4 "
    L"93:2 94:4 95:2 96:4 97:2 98:4 99:2 100:4 101:2 102:4 103:2 104:4 105:2 106:4 107:2 12:4 13:4 14:4 15:4 16:1 "
    L"17:4 18:4 19:4 20:4 82:1 83:4=00004842 84:1 85:1 86:1 60:2 61:4 66:4 67:1 63:4 64:1 170:2 177:2 44:4 172:4 "
    L"173:4 175:1 176:1 162:4 163:4 164:4 165:4 166:4 167:4 168:4 169:4 9:2 272:2 273:2 274:2 275:2 276:2 277:2 "
    L"278:2 279:2 280:2 281:2 282:2 283:2 284:2 285:2 286:2 287:2 243:1=01 244:2 192:4 240:1 241:2 246:1 239:4 "
    L"71:1=01 72:1=01 171:2 270:128 174:2 271:128 250:10 251:2=3000 252:20 253:16 288:2 289:1 254:2 255:2 "
    L"256:2=0100 257:2=0101 258:2 290:1 2:1 1:1 157:4 158:4 159:4 160:4 195:1 196:1 197:4=00004842 801:4=00004842 "
    L"802:4=00004842 198:1 199:1 200:4=00004842 803:4=00004842 804:4=00004842 201:1 202:1 203:4=00004842 "
    L"805:4=00004842 806:4=00004842 204:1 205:1 206:4=00004842 807:4=00004842 808:4=00004842 235:2 233:1 234:1 "
    L"236:1 237:1 238:1 291:1 292:1 293:2=E8FD 294:2 295:1 296:1 297:1 700:2 703:2 701:2 704:2 705:2 712:1 706:200 "
    L"713:1 707:200 714:1 708:200 715:1 709:200 716:1 710:200 717:1 711:24 811:2 812:2 813:2 814:2 ";

// Each parameter must start where the one before it ended. Parameter 300 takes 2 bytes at offset 0
// and 584 takes 1 byte at offset 2, so 310 starts at 3. Inserting, removing or resizing a
// parameter moves all that follow it, and an image stored earlier would then be read at the wrong
// offsets.
TEST_F(CatalogueTest, LaysOutTheImageThatProjectsStore)
{
    std::wstring layout;
    std::size_t offset = 0;
    for (const ParameterId id : memory.GetParameterIds()) {
        const ByteView bytes = memory.GetBuffer(ValueImage::Main).View(offset, Get(id).GetValueSize());
        EXPECT_EQ(Get(id).GetValueWrapper().GetOffset(), offset) << id;
        layout += text::Format(L"%u:%u", id, bytes.size());
        // The hex follows memory order, low byte first: 10:4=00000040 is the float 0x40000000,
        // which is 2.0. std::identity makes any_of look for a non-zero byte, so an all-zero value
        // gets only its id and size.
        layout += std::ranges::any_of(bytes, std::identity{}) ? L"=" + text::ToHex(bytes) + L" " : L" ";
        offset += bytes.size();
    }
    EXPECT_EQ(layout, kStoredImage);
    EXPECT_EQ(memory.GetParameterCount(), 319u);
    EXPECT_EQ(memory.GetBuffer(ValueImage::Main).GetLength(), 2261u);
}

TEST_F(CatalogueTest, GivesASecondSetTheSameValuesWithoutTouchingTheLookup)
{
    CCommonServices otherServices;
    CVirtualMemory offline(nullptr, otherServices, L"OfflineParameters", false);
    // Without services the initializer fills the set but enters no names. The set itself was built
    // with otherServices, so the check on id 10 also shows that building a set enters none.
    CParameterInitializer(offline, nullptr, nullptr).Initialize();

    EXPECT_EQ(offline.GetParameterIds(), memory.GetParameterIds());
    EXPECT_TRUE(offline.GetBuffer(ValueImage::Main) == memory.GetBuffer(ValueImage::Main));
    EXPECT_FALSE(otherServices.GetLookup().HasID(10));
}

TEST_F(CatalogueTest, ChangesTheEntriesAndOptionsOfOneParameterAlone)
{
    // The parameters of every set and every instance share the entries and the numeric options that the catalogue
    // gives them.
    CVirtualMemory other(nullptr, services, L"OfflineParameters", false);
    CParameterInitializer(other, nullptr, nullptr).Initialize();
    const auto numberIn = [](const IVirtualMemory& set, ParameterId id) -> const CNumericParameter& {
        return dynamic_cast<const CNumericParameter&>(set.GetPrimitiveParameter(id));
    };
    // A copy taken before the setters run. A reference could change along with shared options, and
    // the comparison below would then pass wrongly.
    const CNumericOptions catalogued = numberIn(other, 272).GetOptions();
    CNumericParameter& scaled = Get<CNumericParameter>(272);
    scaled.SetScale(1);
    scaled.SetRangeMaximum(5);
    scaled.SetFormat(L"%x");

    EXPECT_EQ(scaled.GetScale(), 1);
    EXPECT_EQ(scaled.GetRanges().front().maximum, 5);
    EXPECT_EQ(*scaled.GetOptions().format, L"%x");
    EXPECT_TRUE(numberIn(other, 272).GetOptions() == catalogued);
    EXPECT_EQ(numberIn(other, 272).GetScale(), 0.01);

    const auto entriesOf = [](const IVirtualMemory& set, ParameterId id) {
        return dynamic_cast<const CEnumeratedParameter&>(set.GetPrimitiveParameter(id)).GetEntries();
    };
    const std::size_t faultBits = entriesOf(memory, Param::kFaults).size();
    ASSERT_EQ(faultBits, 16u);

    // Sharing is tested in both directions: the 16 fault entries become 17 in memory and stay 16
    // in the other set, while the unit cleared in the other set keeps its 3 entries in memory.
    Get<CEnumeratedParameter>(Param::kFaults).AddPossibleValue(0, L"No Fault", L"");
    dynamic_cast<CEnumeratedParameter&>(ImagesOf(other).GetParameterToChange(Param::kMotorTemperatureUnit))
        .ClearEntries();

    EXPECT_EQ(entriesOf(memory, Param::kFaults).size(), faultBits + 1);
    EXPECT_EQ(entriesOf(memory, Param::kFaults).back().GetTextKey(), L"No Fault");
    EXPECT_EQ(entriesOf(other, Param::kFaults).size(), faultBits);
    EXPECT_EQ(entriesOf(other, 89).size(), faultBits);
    EXPECT_TRUE(entriesOf(other, Param::kMotorTemperatureUnit).empty());
    EXPECT_EQ(entriesOf(memory, Param::kMotorTemperatureUnit).size(), 3u);
    // Another unit parameter of the set in which the clearing took place keeps its entries, so a
    // change stays within one instance and not merely within one set.
    EXPECT_EQ(entriesOf(other, Param::kTbCompartmentTemperatureUnit).size(), 3u);
}

TEST_F(CatalogueTest, EntersAllNamesButThoseOfTheArrays)
{
    const INameLookup& lookup = services.GetLookup();
    // Of the 319 parameters, 311 are in the lookup, so 8 are left out, 706 among them.
    EXPECT_EQ(std::ranges::count_if(memory.GetParameterIds(), [&](ParameterId id) { return lookup.HasID(id); }), 311);
    EXPECT_FALSE(lookup.HasID(706));
    // 300 and 584 carry the same name. The name leads to 300, yet 584 still yields it, so going
    // from id to name and back need not return the same id.
    EXPECT_EQ(lookup.GetIDForName(L"phys_device_man_id"), 300u);
    EXPECT_EQ(lookup.GetNameForID(584), L"phys_device_man_id");
    EXPECT_EQ(lookup.GetIDForName(L"PARAMETER_R3_START_POSITION "), 809u);
    EXPECT_EQ(lookup.GetIDForName(L"PARAMETER_FAULT_10_TIME_STAMP"), 106u);
}

TEST_F(CatalogueTest, SetsKeysHandlingAndCategory)
{
    using enum ParameterHandling;
    // The texts are keys, compared character by character with their odd spellings and blanks. The
    // language test looks up these same keys, so a key changed in the catalogue has to change here
    // and in the language file too.
    const struct {
        ParameterId id;
        const wchar_t* label;
        const wchar_t* help;
        ParameterHandling handling;
        ParameterCategory category = ParameterCategory::None;
    } cases[] = {
        {22, L"PARAMETER_ACT_COMMAND", L"PARAMETER_ACT_COMMAND_help", ReadWrite, ParameterCategory::Output},
        {24, L"", L"ACT_POSITION_help", Read, ParameterCategory::Input},
        {33, L"SOFTWARE_REVISIONision", L"SOFTWARE_REVISIONision_help", Read},
        {38, L"", L"", Read, ParameterCategory::Input},
        {258, L"", L"", ReadWrite},
        {293, L"", L"PARAMETER_IM_WRITE_FIINDEX", Write},
        {711, L"transferrable data as per DTM request", L"", ReadWrite},
        {787, L"", L"PARAMETER_S1_START_POSITION _help", ReadWrite},
        {811, L"", L"PARAMETER_AD_IND_1_help", Read},
    };
    for (const auto& expected : cases) {
        SCOPED_TRACE(expected.id);
        const CPrimitiveParameter& parameter = Get(expected.id);
        EXPECT_EQ(parameter.GetLabel(), expected.label);
        EXPECT_EQ(parameter.GetHelp(), expected.help);
        EXPECT_EQ(parameter.GetHandling(), expected.handling);
        EXPECT_EQ(parameter.GetCategory(), expected.category);
        EXPECT_TRUE(parameter.IsVisible());
    }
}

TEST_F(CatalogueTest, LimitsAndFormatsNumbers)
{
    EXPECT_EQ(Get(10).GetEngineeringValue(), L" 2.00");
    EXPECT_EQ(Get(220).GetEngineeringValue(), L" 10.0");
    EXPECT_EQ(Get<CNumericParameter>(272).GetScale(), 0.01);

    // 77 refuses 39 and accepts 40, which fixes its lower limit. 4294967295 is the largest
    // unsigned 32-bit number, so 88 has to take the full range of its 4 bytes.
    EXPECT_FALSE(Enter(77, L"39"));
    EXPECT_TRUE(Enter(77, L"40"));
    EXPECT_TRUE(Enter(66, L"-60"));
    EXPECT_FALSE(Enter(66, L"200.1"));
    EXPECT_TRUE(Enter(88, L"4294967295"));
}

TEST_F(CatalogueTest, KeepsTheDefaultOfAnEnumerationThatStartsAtZero)
{
    CEnumParameter& function = Get<CEnumParameter>(259);
    EXPECT_EQ(function.GetEntryCount(), 50u);
    EXPECT_EQ(function.GetTextForValue(47), L"Pos Range Open");
    // The catalogue leaves the byte of 259 at 0, and the parameter reports UNKNOWN_VALUE until
    // Initialize() has run. The two text checks therefore depend on their order.
    EXPECT_EQ(function.GetTextKey(), L"UNKNOWN_VALUE");

    function.Initialize();
    EXPECT_EQ(function.GetTextKey(), L"Closed");
}

TEST_F(CatalogueTest, HasAnEnglishTextForEveryKey)
{
    CLanguageSupport& language = GetLanguageSupport();
    // The path starts at the module directory, so the XML folder has to be deployed there. 1033 is
    // the Windows language id of US English.
    language.SetLanguageFromFile(CombinePath(GetModuleDirectory(nullptr), L"XML\\Language.xml"), L"1033");

    for (const ParameterId id : memory.GetParameterIds()) {
        std::vector<std::wstring> keys{Get(id).GetLabel(), Get(id).GetHelp()};
        // The cast gives null for a parameter that is not an enumeration, which then adds only its
        // label and help keys. An enumeration adds the key of each entry, so a new entry needs a
        // text in the language file as well.
        if (const auto* enumerated = dynamic_cast<const CEnumeratedParameter*>(&Get(id))) {
            std::ranges::transform(enumerated->GetEntries(), std::back_inserter(keys), &CPossibleEnumValue::GetTextKey);
        }
        for (const std::wstring& key : keys) {
            EXPECT_TRUE(language.HasText(key)) << id << ": " << key;
        }
    }
    EXPECT_EQ(language.GetText(L""), L"");
}

} // namespace
