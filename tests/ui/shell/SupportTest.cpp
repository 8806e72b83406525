/*
 * Checks the helpers behind the shell's views: writing an entry field to the DTM, marking typed
 * numbers, the features file, number texts and unit conversion. The field tests share a fixture in
 * which an edit, its state icon and a fake DTM work together: the icon's marker decides whether
 * the edit's text goes out, and the fake logs the calls it gets. The file tests compare raw bytes
 * in a scratch folder, and the others call free functions with tables of texts and numbers.
 */
#include "tests/support/ScratchFolder.h"
#include "tests/support/UserSeparators.h"
#include "tests/ui/shell/ShellHost.h"
#include "ui/shell/support/EntryCheck.h"
#include "ui/shell/support/FeatureSettings.h"
#include "ui/shell/support/LocalNumbers.h"
#include "ui/shell/support/ParameterValues.h"
#include "ui/shell/support/Units.h"

using namespace std::string_literals;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

/// An entry field in a view, without the icon library: every picture is null.
class Field : public testing::Test {
protected:
    Field()
    {
        window.Create(nullptr, {}, WS_POPUP);
        view.Create(window);
        edit = view.AddControl({5, win::kind::kEdit, {40, 0, 60, 20}, L"7"});
        icon = CStateIcon::CreateFor(view, 5, edit.Bounds());
    }

    struct View : CApplicationViewBase {
        void AddToolTip(HWND, const std::wstring& text) override { tip = text; }
        std::wstring tip;
    };

    // The order of these members counts: values is built from dtm and texts, so both have to stand
    // above it.
    com::Ptr<FakeServices> dtm = com::Make<FakeServices>();
    CTextProvider texts;
    CParameterValues values{dtm.As<IParameterAccess>(), ViewType::Online, texts};
    win::Dialog window;
    View view;
    win::WindowHandle edit;
    CStateIcon icon;
};

} // namespace

TEST_F(Field, IsWrittenOnlyWhileMarkedAsChanged)
{
    // With a marker other than Changed, here the initial one and Invalid, the call ends before the
    // DTM is reached, which the empty log proves.
    EXPECT_FALSE(values.ApplyEditValue(78, edit, icon));
    icon.SetMarker(Marker::Invalid);
    EXPECT_FALSE(values.ApplyEditValue(78, edit, icon));
    EXPECT_THAT(dtm->calls, IsEmpty());

    icon.SetMarker(Marker::Changed);
    EXPECT_TRUE(values.ApplyEditValue(78, edit, icon));
    EXPECT_THAT(dtm->calls, ElementsAre("set 78 7", "command 5 78"));
    EXPECT_EQ(icon.GetMarker(), Marker::Unchanged);
}

TEST_F(Field, StaysChangedWhenTheValueOrTheWriteIsRefused)
{
    icon.SetMarker(Marker::Changed);
    dtm->objection = L"Too high";
    EXPECT_FALSE(values.ApplyEditValue(78, edit, icon));
    EXPECT_THAT(dtm->calls, ElementsAre("set 78 7"));

    dtm->objection.clear();
    // Now the value is accepted and the full queue makes the write fail. The marker has to stay at
    // Changed, or a second attempt would send nothing.
    dtm->queueIsFull = true;
    EXPECT_FALSE(values.ApplyEditValue(78, edit, icon));
    EXPECT_TRUE(icon.IsChanged());
}

TEST_F(Field, ChoiceIsSentByItsNumberAndOnlyWhenThereIsOne)
{
    dtm->kind = DescriptionKind::Enumeration;
    dtm->description = LR"(<ControlData value="8"><ChoiceCollection>
        <Choice caption="A" tag="4"/><Choice caption="B" tag="8"/></ChoiceCollection></ControlData>)";
    // The value 8 is the tag of the second choice, hence index 1. A text is looked up by tag, so 4
    // gives A. Reading an enumeration as a number throws.
    EXPECT_EQ(values.GetEnumIndex(2), 1);
    EXPECT_EQ(values.GetChoiceText(4, 2), L"A");
    EXPECT_THROW(values.GetNumericValueU8(2), std::runtime_error);

    // Index 2 lies behind the last of the two choices and -1 stands for no selection, so neither
    // reaches the DTM. Index 0 goes out as 4, the tag of its choice.
    EXPECT_FALSE(values.WriteEnumSelection(2, 2));
    EXPECT_FALSE(values.WriteEnumSelection(2, -1));
    EXPECT_TRUE(values.WriteEnumSelection(2, 0));
    EXPECT_THAT(dtm->calls, ElementsAre("set 2 4", "command 5 2"));
}

TEST_F(Field, EntryCheckMarksIt)
{
    // The original value is 7 and the range 0 to 10. The text 7.0 counts as unchanged because
    // numbers are compared, not texts. 11 is out of range, and 1.5 lies within it but fails for
    // its mode.
    const struct {
        const wchar_t* typed;
        EntryMode mode;
        Marker marker;
    } cases[] = {
        {L"7", EntryMode::Integer, Marker::Unchanged},    {L"8", EntryMode::Integer, Marker::Changed},
        {L"7.0", EntryMode::Floating, Marker::Unchanged}, {L"7,5", EntryMode::Floating, Marker::Invalid},
        {L"", EntryMode::Floating, Marker::Invalid},      {L"11", EntryMode::Integer, Marker::Invalid},
        {L"1.5", EntryMode::Integer, Marker::Invalid},
    };
    for (const auto& [typed, mode, marker] : cases) {
        edit.SetText(typed);
        EXPECT_EQ(CheckNumericEntryInRange(view, {edit, icon, 7, mode}, 0, 10), marker != Marker::Invalid) << typed;
        EXPECT_EQ(icon.GetMarker(), marker) << typed;
    }
    // The view keeps just the latest tip, so this is the text for 1.5 in integer mode, and that
    // case has to stay last in the table.
    EXPECT_EQ(view.tip, L"Fraction values are not allowed. Numeric Range shall be between 0 and 10");
}

TEST(FeaturesFile, IsCreatedAndKeepsWhatAnAdministratorSet)
{
    const ScratchFolder folder;
    CFeaturesFile(folder.Path(L"new")).StoreLanguageId(1033);
    // The literal needs its s suffix, as a plain one would end at the first null byte. 1033 is
    // 0x0409 and lies at offset 8, low byte first.
    EXPECT_EQ(folder.Read(L"new\\Features.ftr"), "\0\0\0\0\0\0\0\0\x09\x04\0\0"s);

    folder.Write(L"Features.ftr", "\1abcdef\1\0\0\x07\x04"s);
    CFeaturesFile file(folder.Path());
    EXPECT_TRUE(file.CheckWriteAccess());
    file.StoreLanguageId(1033);
    // The last two bytes, 0x0407 or 1031, take precedence over the stored language. Storing 1033
    // replaces bytes 8 and 9 and leaves the others as they were.
    EXPECT_EQ(file.Settings().LanguageToApply(), 1031);
    EXPECT_EQ(folder.Read(L"Features.ftr"), "\1abcdef\1\x09\x04\x07\x04"s);
}

TEST(FeaturesFile, RemembersTheLanguageWithoutWriteAccess)
{
    const ScratchFolder folder;
    folder.Write(L"Features.ftr", "\1");
    // Writing below test.fil makes that name a folder, which is enough for the check for write
    // access to fail.
    folder.Write(L"test.fil\\in the way", "");
    CFeaturesFile file(folder.Path());
    EXPECT_FALSE(file.CheckWriteAccess());
    file.StoreLanguageId(1036);
    EXPECT_EQ(file.Settings().LanguageToApply(), 1036);
    EXPECT_EQ(folder.Read(L"Features.ftr"), "\1");
}

TEST(LocalNumbers, RoundAsTheyAlwaysHave)
{
    // Without decimals a tie goes up, so -2.5 becomes -2. With one decimal the exact tie 2.25 goes
    // to 2.2, while 1.05 is stored slightly above the tie and becomes 1.1. A result of zero
    // carries no minus sign.
    EXPECT_EQ(DoubleToText(2.5, 0), L"3");
    EXPECT_EQ(DoubleToText(-2.5, 0), L"-2");
    EXPECT_EQ(DoubleToText(2.26, 1), L"2.3");
    EXPECT_EQ(DoubleToText(2.25, 1), L"2.2");
    EXPECT_EQ(DoubleToText(1.05, 1), L"1.1");
    EXPECT_EQ(DoubleToText(-0.01, 1), L"0");
    EXPECT_EQ(TextToUChar(L"256"), std::nullopt);
}

TEST(LocalNumbers, TakeOnlyWholeNumbersThatFit)
{
    for (const std::wstring_view text : {L"", L" ", L"abc", L"-1", L"65536", L"3.5", L"0,4", L"1,5", L"1e3", L"nan"}) {
        EXPECT_EQ(TextToUShort(text), std::nullopt) << std::wstring(text);
    }
    EXPECT_EQ(TextToUShort(L" 65535"), 65535);
    EXPECT_EQ(TextToUChar(L"2"), 2);
}

// A number that the user types chooses where the valve goes: what a decimal number is not, is none.
TEST(LocalNumbers, TakeOnlyDecimalNumbersAsTheUserWritesThem)
{
    for (const std::wstring_view text :
         {L"", L" ", L"abc", L"12,5", L"1,0,0", L"50-", L"(50)", L"$5", L"1e999", L"nan", L"inf", L"0x10", L"12 %"}) {
        EXPECT_EQ(TextToDouble(text), std::nullopt) << std::wstring(text);
    }
    EXPECT_EQ(TextToDouble(L" -12.5 "), -12.5);
    EXPECT_EQ(TextToDouble(L"+1e3"), 1000);
    // What the views show, they read back, also where the user's decimal separator could not be told from the rest of
    // a number.
    for (const wchar_t* separator : {L".", L",", L"", L"5", L"-", L" "}) {
        // The separators have to stay in force through both conversions, so this object lives for
        // the whole round.
        const UserSeparators locale(separator, L"'");
        for (const double number : {0.28, -7.5, 93.0, 4095.0, 1e20, 1e-9}) {
            EXPECT_EQ(TextToDouble(DoubleToText(number)), number) << separator << L"|" << DoubleToText(number);
        }
        EXPECT_EQ(TextToDouble(FloatToText(12.5f)), 12.5) << separator << L"|" << FloatToText(12.5f);
    }
}

TEST(Units, ConvertWithinOneQuantity)
{
    // 100 / 60 is 1.666..., and the result is rounded to two decimals. Units of different
    // quantities, as cm and bar below, give the value back unchanged.
    EXPECT_EQ(ConvertUnitValue(L"SEC", L"Min", 100), 1.67);
    EXPECT_EQ(ConvertUnitValue(L"in", L"mm", 1), 25.4);
    EXPECT_EQ(ConvertUnitValue(L"K", L"°F", 273.15), 32);
    EXPECT_EQ(ConvertUnitValue(L"cm²", L"mm²", 1), 100);
    EXPECT_EQ(ConvertUnitValue(L"cm", L"bar", 3), 3);
}
