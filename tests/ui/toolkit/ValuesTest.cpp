/*
 * Checks how parameter descriptions written as XML become typed descriptors, and how the helpers
 * around them treat choices, validators, numbers, texts and XML attributes. The descriptor tests
 * put a kind and an XML text into a fake parameter access and then ask a real factory, which calls
 * the fake. Describe uses a new parameter id, while AskAgain repeats the last one with other XML,
 * so it needs a Describe before it. The remaining tests use no fixture and feed literals to the
 * helpers.
 */
#include "tests/support/WhatOf.h"
#include "tests/ui/toolkit/host/FakeDtm.h"
#include "tests/ui/toolkit/host/TestAreas.h"
#include "ui/toolkit/descriptors/Choice.h"
#include "ui/toolkit/descriptors/DateOrTimeDescriptors.h"
#include "ui/toolkit/descriptors/ParameterDescriptionFactory.h"
#include "ui/toolkit/descriptors/TypedDescriptors.h"
#include "ui/toolkit/utilities/Conversions.h"
#include "ui/toolkit/utilities/TextOperations.h"
#include "ui/toolkit/utilities/XmlAccess.h"
#include "ui/toolkit/validation/ValidatorFactory.h"

#include <gtest/gtest.h>

namespace {

class Descriptors : public testing::Test {
protected:
    /// Asks for a parameter that the factory does not know yet.
    template <class Descriptor = IParameterDescription>
    Descriptor* Describe(DescriptionKind kind, const std::wstring& attributes, const std::wstring& content = {})
    {
        // The fake reads kind and description during the request, so both must be set before the
        // factory is asked.
        dtm->kind = kind;
        dtm->description = L"<ControlData " + attributes + L">" + content + L"</ControlData>";
        // The id is counted up first, so ids start at 1 and the factory cannot answer from memory.
        // The cast gives null both for no descriptor and for one of another class, which lets a
        // test check the class by the pointer.
        return dynamic_cast<Descriptor*>(factory.GetParameterDescription(ViewType::Online, ++id));
    }

    // Takes the whole document, not just attributes, so that a test can also pass broken XML. It
    // asks with the Offline view type, which tells its requests from those of Describe in the log.
    IParameterDescription* AskAgain(const std::wstring& description)
    {
        dtm->description = description;
        return factory.GetParameterDescription(ViewType::Offline, id);
    }

    // Must stay above the factory, which is initialised from it; members are initialised in the
    // order of their declaration.
    com::Ptr<FakeParameterAccess> dtm = com::Make<FakeParameterAccess>();
    CParameterDescriptionFactory factory{dtm};
    uint32_t id = 0;
};

TEST_F(Descriptors, EachRequestAsksOnceAndRefreshesTheSameObject)
{
    const auto* speed = Describe<CNumericParameterDescriptor>(
        DescriptionKind::Numeric, L"label='\u901f\u5ea6' unit='rpm' value='12' max='99' valueType='EUInt16'");
    ASSERT_TRUE(speed);
    EXPECT_EQ(speed->GetLabel(), L"\u901f\u5ea6");
    EXPECT_EQ(speed->GetValueType(), ValueType::UInt16);
    // There is no min attribute, so its text is empty and the joined text starts with the dots.
    EXPECT_EQ(speed->GetMin() + L".." + speed->GetMax(), L"..99");

    // XML that cannot be read leaves the object as it was: the same pointer comes back and the
    // unit is still there.
    EXPECT_EQ(AskAgain(L"<not XML"), speed);
    EXPECT_EQ(speed->GetUnit(), L"rpm");
    // The kind of the first answer settles the class for an id. A later answer of kind String
    // still refreshes the numeric object.
    dtm->kind = DescriptionKind::String;
    EXPECT_EQ(AskAgain(L"<ControlData value='13'/>"), speed);
    // A refresh replaces the attributes as a whole: unit is missing from the new XML, so it
    // becomes empty and the sum is just the value.
    EXPECT_EQ(speed->GetValue() + speed->GetUnit(), L"13");
    // Pairs of view type and id: Online is sent as 2 and Offline as 1, and the unreadable answer
    // counts as a request too.
    EXPECT_EQ(dtm->requests, (std::vector<std::pair<LONG, ULONG>>{{2, 1}, {1, 1}, {1, 1}}));
}

TEST_F(Descriptors, AKindWithoutDescriptorIsRememberedAndAFailureIsNot)
{
    EXPECT_EQ(Describe(DescriptionKind::Structured, L""), nullptr);
    EXPECT_EQ(AskAgain(L""), nullptr);
    // The second question was answered with null from memory, without another request.
    EXPECT_EQ(dtm->requests.size(), 1u);

    // The id is already counted up when the request throws, so AskAgain repeats the failed id. It
    // now gets an object, since a failure leaves no remembered null.
    dtm->result = E_FAIL;
    EXPECT_THROW(Describe(DescriptionKind::Numeric, L""), com::Error);
    dtm->result = S_OK;
    EXPECT_NE(AskAgain(L"<ControlData/>"), nullptr);
}

TEST_F(Descriptors, ValueTypesAreKnownInAnyCaseUpTo32Bits)
{
    // Zero is expected for names that are not accepted, such as the 64-bit one or a known name
    // after a blank. The first entry spells out its pair type because the list's element type is
    // deduced from it.
    for (const auto& [name, type] : {std::pair<std::wstring, int>(L"eUINT8", 10),
                                     {L"EInt32", 21},
                                     {L"EBoolean", 110},
                                     {L"EUInt64", 0},
                                     {L"EInt40", 0},
                                     {L"EOctetString", 0},
                                     {L" EUInt8", 0}}) {
        EXPECT_EQ(Describe(DescriptionKind::Numeric, L"valueType='" + name + L"'")->GetValueType(), ValueType{type});
    }
}

TEST_F(Descriptors, StringKnowsItsLengthAndPacking)
{
    const auto* tag =
        Describe<CStringParameterDescriptor>(DescriptionKind::String, L"valueType='EPackedAscii' stringLength='8'");
    EXPECT_TRUE(tag->IsPacked());
    EXPECT_EQ(tag->GetStringLength(), 8);
    AskAgain(L"<ControlData valueType='EAscii'/>");
    EXPECT_FALSE(tag->IsPacked());
    // A missing length is -1; the 8 from the earlier description does not survive the refresh.
    EXPECT_EQ(tag->GetStringLength(), -1);
}

TEST_F(Descriptors, EnumerationEndsAtAFaultyChoiceAndFindsItsValue)
{
    // The list holds a duplicate tag 5 and a choice without a tag before the one with tag 9, and
    // the checks below depend on that order.
    const auto describe = [&](const std::wstring& value) {
        return Describe<CEnumParameterDescriptor>(
            DescriptionKind::Enumeration, L"value='" + value + L"'",
            L"<ChoiceCollection><Choice tag='3'/><Choice tag='5' caption='first'/><Choice tag='5' caption='\u0416'/>"
            L"<Choice/><Choice tag='9'/></ChoiceCollection>");
    };
    // Reading stops quietly at the choice without a tag, so 3, 5 and 5 are kept and 9 is not.
    EXPECT_EQ(describe(L"5")->GetChoices().size(), 3u);
    // Of two choices with the same tag the later one is found, but the current position is that of
    // the earlier one, 1.
    EXPECT_EQ(describe(L"5")->FindChoice(5)->caption, L"\u0416");
    EXPECT_EQ(describe(L"5")->GetCurrentChoicePosition(), 1);
    // Value 9 has no choice. Position 0 is then a fallback that looks like a hit on tag 3; only
    // FindCurrentChoicePosition tells the two apart.
    EXPECT_EQ(describe(L"9")->GetCurrentChoicePosition(), 0);
    EXPECT_EQ(describe(L"9")->FindCurrentChoicePosition(), std::nullopt);
    EXPECT_EQ(describe(L"3")->FindCurrentChoicePosition(), 0);
    EXPECT_EQ(WhatOf([&] { describe(L"")->GetCurrentChoicePosition(); }), "Input is empty");
}

TEST_F(Descriptors, BitEnumerationThrowsAtAFaultyBitAndKeepsThoseBefore)
{
    const auto* bits = Describe<CBitEnumParameterDescriptor>(
        DescriptionKind::BitEnumeration, L"", L"<BitEnumeratorList><BitEnumerator value='8'/></BitEnumeratorList>");
    EXPECT_EQ(bits->GetBitEnumerators().at(0).GetValue(), 8u);
    // Unlike a faulty choice, a faulty bit value ends the refresh with an error; hexadecimal is
    // not accepted here.
    EXPECT_EQ(WhatOf([&] {
                  AskAgain(L"<ControlData><BitEnumeratorList><BitEnumerator value='1' label='One'/>"
                           L"<BitEnumerator value='0x10'/></BitEnumeratorList></ControlData>");
              }),
              "Input format is not valid");
    // The old list with bit 8 is already gone when the error comes, and bit 1, read before the
    // faulty one, stays.
    EXPECT_EQ(bits->GetBitEnumerators().size(), 1u);
    EXPECT_EQ(bits->FindBitEnumerator(1)->GetLabel(), L"One");
}

TEST_F(Descriptors, DatesAndTimesAreTakenWholeOrNotAtAll)
{
    // A value that does not fit its type leaves every field at its default: '2024-02' does not
    // even give the year. In '-1-2' the first minus is a sign and the second a separator, giving
    // -1 and 2. The time value may have blanks and a unit around it and exceeds 32 bits.
    // EFFDateAndTime needs the two numbers after the time.
    const struct {
        const wchar_t* attributes;
        DateOrTimeFields fields;
    } cases[] = {
        {L"valueType='EDate' value='2024-02-29'", {.year = 2024, .month = 2, .day = 29}},
        {L"valueType='EDate' value='2024-02'", {}},
        {L"valueType='EDate' value='20245-02-29'", {}},
        {L"valueType='ETime' value='12-345'", {.firstNumber = 12, .secondNumber = 345}},
        {L"valueType='EFFDuration' value='-1-2'", {.firstNumber = -1, .secondNumber = 2}},
        {L"valueType='EFFTimeValue' value=' -5000000000 s'", {.timeValue = -5'000'000'000}},
        {L"valueType='EFFDateAndTime' value='2024-01-02 03:04:05.006 1 0'", {2024, 1, 2, 3, 4, 5, 6, 0, 0, {1, 0}}},
        {L"valueType='EFFDateAndTime' value='2024-01-02 03:04:05.006'", {}},
    };
    for (const auto& [attributes, fields] : cases) {
        const auto* described = Describe<CDateOrTimeParameterDescriptor>(DescriptionKind::DateOrTime, attributes);
        EXPECT_TRUE(described && described->GetFields() == fields) << attributes;
    }
    // Only the class differs here: EFFDuration does get a descriptor, as the cases above show, but
    // not a CTimeParameterDescriptor. An unknown type gets none at all.
    EXPECT_TRUE(Describe<CTimeParameterDescriptor>(DescriptionKind::DateOrTime, L"valueType='ETime'"));
    EXPECT_FALSE(Describe<CTimeParameterDescriptor>(DescriptionKind::DateOrTime, L"valueType='EFFDuration'"));
    EXPECT_FALSE(Describe(DescriptionKind::DateOrTime, L"valueType='ECustomDate'"));
}

TEST_F(Descriptors, ValueArrayIsReplacedByEachRefresh)
{
    const auto* array =
        Describe<CFFValueArrayParameterDescriptor>(DescriptionKind::ValueArray, L"",
                                                   L"<FFValueArray valueType='EUInt8'><ArrayElement "
                                                   L"index='0'/><ArrayElement index='1' value='7'/></FFValueArray>");
    EXPECT_EQ(array->GetArrayElements().at(1).value, L"7");
    AskAgain(L"<ControlData/>");
    EXPECT_TRUE(array->GetArrayElements().empty());
    // The elements go with the refresh, but the value type of the last array stays when the new
    // XML has no array.
    EXPECT_EQ(array->GetArrayValueType(), L"EUInt8");
}

TEST(Choices, GiveThePlaceholderWhereThereIsNoChoiceAndCompareWithoutSelection)
{
    CChoiceCollection choices;
    EXPECT_EQ(choices.AddChoice({L"Open", L"1"}), 0);
    // Copied before the selection is made, so the comparison below shows that equality leaves the
    // selection out.
    CChoiceCollection other = choices;
    EXPECT_EQ(choices.SelectByTag(L"1"), 0);
    EXPECT_TRUE(choices == other);
    // Positions just below and just above the single entry both give the empty choice instead of
    // failing.
    EXPECT_TRUE(choices.GetAt(-1).IsEmpty() && choices.GetAt(1).IsEmpty() && !choices.GetSelected().IsEmpty());

    choices.Clear();
    EXPECT_TRUE(choices.GetSelected().IsEmpty());
    // Same tag but another caption, which is enough to make the collections unequal.
    choices.AddChoice({L"Auf", L"1"});
    EXPECT_FALSE(choices == other);
    EXPECT_EQ(choices.SelectByTag(L"2"), -1);
}

// The first text becomes attributes of the ControlData element, the second those of its Validator.
// The texts are static because the validator gets their address and outlives this call. The result
// is null if the factory makes no validator.
std::unique_ptr<IValidator> MakeValidator(const std::wstring& control, const std::wstring& validator)
{
    static const TestTexts texts;
    return CValidatorFactory::Create(
        LoadXmlFromString(L"<ControlData " + control + L"><Validator " + validator + L"/></ControlData>").Root(),
        &texts, nullptr);
}

TEST(Validators, JudgeEntriesAndSayWhy)
{
    const wchar_t* const stepped = L"type='numericRange' min='-10' max='10' step='5'";
    const wchar_t* const fraction = L"type='numericRange_double' min='0.5' max='1'";
    // An empty message marks an entry that must be accepted. EUInt8 without limits takes the
    // largest 64-bit number, so the value type does not narrow the range to 8 bits. With '%b'
    // entries are binary: 11111 is 31 and passes max 0x1F, 100000 is 32 and fails, and the message
    // shows decimal limits. The double range forgives a tiny excess: 1.000009 passes a maximum of
    // 1, 1.00002 does not.
    const struct {
        const wchar_t *control, *validator, *entry, *message;
    } cases[] = {
        {L"", stepped, L"-5", L""},
        {L"", stepped, L"10", L""},
        {L"", stepped, L"7", L"in steps of 5"},
        {L"", stepped, L"11", L"from -10 to 10"},
        {L"", stepped, L"", L"text 22"},
        {L"", L"type='numericRange' step='-1'", L"-9223372036854775808", L""},
        {L"valueType='EUInt8'", L"type='numericRange'", L"18446744073709551615", L""},
        {L"valueType='EUInt8'", L"type='numericRange'", L"-1", L"text 22"},
        {L"editFormat='%b'", L"type='numericRange' max='0x1F'", L"11111", L""},
        {L"editFormat='%b'", L"type='numericRange' max='0x1F'", L"100000", L"from 0 to 31"},
        {L"", L"type='numericRange_bin'", L"2", L"text 22"},
        {L"", L"type='numericRange_Hexa' max='255'", L"ff", L""},
        {L"", L"type='numericRange_hex' max='255'", L"100", L"from 0 to 255"},
        {L"", fraction, L"1.000009", L""},
        {L"", fraction, L"1.00002", L"from 0.5 to 1"},
        {L"", fraction, L"nan", L"text 23"},
        {L"", L"type='numericRange_double'", L"-1e300", L""},
    };
    for (const auto& [control, element, entry, message] : cases) {
        const auto validator = MakeValidator(control, element);
        EXPECT_EQ(validator->Validate(entry), *message == 0) << element << ": " << entry;
        EXPECT_EQ(validator->GetErrorMessage(), message);
    }
    // An unknown type or a limit that is not a number gives no validator, rather than one that
    // accepts everything.
    EXPECT_EQ(MakeValidator(L"", L"type='stringLength'"), nullptr);
    EXPECT_EQ(MakeValidator(L"", L"type='numericRange' min='low'"), nullptr);
}

TEST(Conversions, WideIntegersAllowBlanksAndCallAnOverflowAFaultOfFormat)
{
    EXPECT_EQ(StringToInt64(L" -9223372036854775808 "), INT64_MIN);
    EXPECT_EQ(WhatOf([] { StringToInt64(L"   "); }), "Input is empty");
    // The first number is one above the largest signed 64-bit value and gets the same message as
    // malformed text.
    for (const wchar_t* faulty : {L"9223372036854775808", L"+", L"1 2", L"0x1"}) {
        EXPECT_EQ(WhatOf([&] { StringToInt64(faulty); }), "Input format is not valid") << faulty;
    }
    // The unsigned conversion refuses a minus sign even before zero.
    EXPECT_EQ(WhatOf([] { StringToUInt64(L" -0"); }), "Input format is not valid");
}

TEST(Conversions, TheUncheckedOneNeverFails)
{
    // Reading ends at the first character that is no digit, and no digits give 0. Minus one wraps
    // round to the largest 32-bit value, while 4294967296, one too many, is held at that value.
    for (const auto& [input, number] : {std::pair<const wchar_t*, uint32_t>(L" 12abc", 12),
                                        {L"abc", 0},
                                        {L"-1", 4294967295},
                                        {L"4294967296", 4294967295}}) {
        EXPECT_EQ(StringToULongNoCheck(input), number) << input;
    }
}

TEST(TextOperations, JoinWithOneSeparatorAndCutOnlyWhatIsThere)
{
    // Covers a separator on either side, on both and on neither; the result has exactly one each
    // time.
    for (const wchar_t* folder : {L"C:\\a", L"C:\\a\\"}) {
        EXPECT_EQ(JoinWithSeparator(folder, L"b", L"\\"), L"C:\\a\\b");
        EXPECT_EQ(JoinWithSeparator(folder, L"\\b", L"\\"), L"C:\\a\\b");
    }
    EXPECT_EQ(Mid(L"abcd", 1, 3), L"bcd");
    // Three characters from position 2 would pass the end, which gives an empty text and not the
    // remaining "cd".
    EXPECT_EQ(Mid(L"abcd", 2, 3), L"");
}

TEST(XmlAccess, SetsAnAttributeOnTheSelectedElementOrTheNodeItself)
{
    const xml::Node root = LoadXmlFromString(L"<a><b x='1'/></a>").Root();
    // An empty path means the node itself, so y lands on the root and x on its child.
    EXPECT_TRUE(SetAttributeValue(root, L"", L"y", 2) && SetAttributeValue(root, L"b", L"x", 3));
    EXPECT_FALSE(SetAttributeValue(root, L"c", L"x", 4));
    EXPECT_EQ(SelectSingleNodeValue(root, L"./@y") + SelectSingleNodeValue(root, L"b/@x"), L"23");
}

} // namespace
