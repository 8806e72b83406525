/*
 * Checks the text helpers: string records on a stream, number and hexadecimal conversions, pooled
 * texts, enumeration names, language files and the translation of attribute values. The stream
 * tests write into a ShortStream and read the same bytes back, or limit its content to force short
 * transfers. The language tests load small documents into a local object, so they do not affect
 * each other. The translator test goes through the shared GetLanguageSupport() instead and has to
 * clear it again.
 */
#include "dtm/foundation/text/Conversions.h"
#include "dtm/foundation/text/FdtEnumerations.h"
#include "dtm/foundation/text/LanguageSupportImpl.h"
#include "dtm/foundation/text/StringUtilities.h"
#include "dtm/foundation/text/TextPool.h"
#include "dtm/foundation/text/Translator.h"
#include "platform/com/Object.h"
#include "platform/system/Paths.h"
#include "platform/xml/Document.h"
#include "rig/frame/ProjectStream.h"
#include "tests/dtm/support/Failures.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/WhatOf.h"

#include <gmock/gmock.h>

#include <set>

using namespace std::string_literals;

namespace {

/// Says S_OK however little it transfers.
class ShortStream : public rig::UnusedStream {
public:
    // The bytes form a queue: Write appends at the end and Read removes from the front, so one
    // stream can be filled and then read back.
    std::string bytes;
    std::size_t capacity = SIZE_MAX;

    STDMETHODIMP Read(void* target, ULONG count, ULONG* read) override
    {
        *read = static_cast<ULONG>(bytes.copy(static_cast<char*>(target), count));
        bytes.erase(0, *read);
        return S_OK;
    }
    STDMETHODIMP Write(const void* source, ULONG count, ULONG* written) override
    {
        *written = static_cast<ULONG>(std::min<std::size_t>(count, capacity - bytes.size()));
        bytes.append(static_cast<const char*>(source), *written);
        return S_OK;
    }
};

TEST(StringRecord, IsAByteCountAndTheCharacters)
{
    const auto stream = com::Make<ShortStream>();
    CStringUtilities::WriteToStream(L"a€", stream.Get());
    CStringUtilities::WriteToStream(L"", stream.Get());
    // The count is in bytes, not characters: "a€" is two UTF-16 units, so 4, followed by 61 00 and
    // AC 20 in little-endian order. An empty text is a zero count alone.
    EXPECT_EQ(stream->bytes, "\4\0\0\0a\0\xAC\x20\0\0\0\0"s);

    const std::wstring large = std::wstring(100'000, L'x') + L"end";
    CStringUtilities::WriteToStream(large, stream.Get());
    // A count of 3 covers one whole character and half of another; the half is consumed but
    // dropped, which leaves "b". The last read then meets an exhausted stream and gives an empty
    // text instead of an error.
    stream->bytes += "\3\0\0\0b\0c"s;
    for (const std::wstring& expected : {L"a€"s, L""s, large, L"b"s, L""s}) {
        EXPECT_EQ(CStringUtilities::ReadFromStream(stream.Get()), expected);
    }
}

TEST(StringRecord, RefusesAShortTransfer)
{
    const auto stream = com::Make<ShortStream>();
    // The count is cut after two of its four bytes, then the characters after two of four, and
    // last a huge count has no characters behind it. The stream says S_OK each time, so the reader
    // must compare the transferred length itself, and the message shows HRESULT=0.
    for (const std::string& bytes : {"\4\0"s, "\4\0\0\0a\0"s, "\xFF\xFF\xFF\xFF"s}) {
        stream->bytes = bytes;
        EXPECT_EQ(WhatOf([&] { CStringUtilities::ReadFromStream(stream.Get()); }),
                  "CStringUtilities::ReadFromStream: Failed reading from stream. HRESULT=0");
    }
    // "ab" needs 4 + 4 = 8 bytes: a capacity of 2 cuts the count and 6 cuts the characters.
    for (const std::size_t capacity : {2, 6}) {
        // Emptied before the capacity is set, so that the stream never holds more than its limit.
        stream->bytes.clear();
        stream->capacity = capacity;
        EXPECT_EQ(WhatOf([&] { CStringUtilities::WriteToStream(L"ab", stream.Get()); }),
                  "CStringUtilities::WriteToStream: Failed writing to stream. HRESULT=0");
    }
    EXPECT_THROW(CStringUtilities::ReadFromStream(nullptr), std::invalid_argument);
}

TEST(Conversions, RefuseWhatDoesNotFit)
{
    EXPECT_EQ(CConversions::to_ulong(L"4294967295"), 4294967295u);
    EXPECT_EQ(CConversions::to_byte(L"FF", 16), 255);
    // A sign is refused as a format error; it must not wrap round to 4294967295.
    EXPECT_EQ(WhatOf([] { CConversions::to_ulong(L" -1"); }), "Input format is not valid");
    EXPECT_EQ(WhatOf([] { CConversions::to_ushort(L"65536"); }), "Value is out of range");
    EXPECT_EQ(WhatOf([] { CConversions::to_bool(L"TRUE"); }), "Input format is not valid");
    // VARIANT_TRUE is -1, so a plain 1 does not count as true here.
    EXPECT_EQ(CConversions::to_string_variant_bool(1), L"VARIANT_FALSE");
}

TEST(Conversions, ReadHexadecimalPairs)
{
    // With the flag, the blank between the pairs is skipped and five characters give two bytes.
    EXPECT_THAT(CConversions::to_byte_array(L"01 aB", true), testing::ElementsAre(0x01, 0xAB));
    // Without the flag the blank counts as a character: the pairs are "-1" and " F", which give
    // 0xFF and 0x0F.
    EXPECT_THAT(CConversions::to_byte_array(L"-1 F"), testing::ElementsAre(0xFF, 0x0F));
    // Three characters cannot be split into pairs, which is a different error from a pair with a
    // wrong digit.
    EXPECT_EQ(WhatOf([] { CConversions::to_byte_array(L"1AB"); }), "Invalid argument at CConversions::to_byte_array");
    EXPECT_EQ(WhatOf([] { CConversions::to_byte_array(L"0G"); }), "Input format is not valid");
    EXPECT_EQ(WhatOf([] { CConversions::to_hex_string(nullptr, 1); }), "Input values are inconsistent");
}

TEST(TextPool, KeepsOneCopyOfEachTextWhereItIs)
{
    // Callers may hold on to the reference, so the checks compare addresses as well as contents. A
    // trailing blank makes a different text.
    const std::wstring& first = PooledText(L"POOLED_FIRST_KEY");
    EXPECT_EQ(&PooledText(std::wstring(L"POOLED_FIRST_KEY")), &first);
    EXPECT_NE(&PooledText(L"POOLED_FIRST_KEY "), &first);
    // The pool grows by a thousand entries here; a container that moves its elements would leave
    // `first` dangling.
    for (int text = 0; text < 1000; ++text) {
        PooledText(L"POOLED_" + std::to_wstring(text));
    }
    EXPECT_EQ(first, L"POOLED_FIRST_KEY");
    EXPECT_EQ(&PooledText(L"POOLED_FIRST_KEY"), &first);
}

TEST(FdtEnumerations, KeepTheirNumbersAndFallbacks)
{
    EXPECT_EQ(CommunicationErrorToString(CommunicationError{11}), L"sequenceTimeExpired");
    // Number 11 still has a name and 12 does not; a number without a name gives an empty text, not
    // an exception.
    EXPECT_EQ(CommunicationErrorToString(CommunicationError{12}), L"");
    EXPECT_EQ(StandardFunctionToString(StandardFunction{16}), L"fdtNetworkManagement");
    EXPECT_EQ(DataTypeToString(DataType{20}), L"dtmSpecific");
    EXPECT_EQ(MessageTypeToString(MessageType{7}), L"messageInformation");
    EXPECT_EQ(OperationPhaseToString(OperationPhase{-1}), L"notSupported");
    EXPECT_EQ(StringToUserLevel(L"Operator"), UserLevel::Observer);
    // The number 4 is "buttonOk" as a MessageResult but "buttonCancel" as a MessageButton, so the
    // two enumerations cannot share one table.
    EXPECT_EQ(StringToMessageButton(L"buttonOk"), MessageResult{4});
    EXPECT_EQ(MessageButtonToString(MessageButton{4}), L"buttonCancel");
}

// "Open" occurs twice, and the later entry is the one expected to win. "Only" has no German text,
// and the last entry has no key.
constexpr std::string_view kTwoLanguages = R"(<?xml version="1.0" encoding="UTF-8"?>
    <File><languages><language lcid="1033" code="en"/><language lcid="1031" code="de"/></languages>
      <text key="Open"><locale code="en">first</locale></text>
      <text key="Open"><locale code="en">Open</locale><locale code="de">Öffnen</locale></text>
      <text key="Only"><locale code="en">English</locale></text>
      <text><locale code="en">no key</locale></text>
    </File>)";

TEST(Language, LoadsOneLanguageOfAFileOnce)
{
    const ScratchFolder folder;
    const std::wstring path = folder.Write(L"Language.xml", kTwoLanguages);
    CLanguageSupportImpl language;
    language.SetLanguageFromFile(path, L"1033");
    EXPECT_EQ(language.GetText(L"Open"), L"Open");

    // The changed text serves as a marker: loading the same path and language again must not read
    // the file, or "Open" would come back.
    language.SetText(L"Open", L"changed");
    language.SetLanguageFromFile(path, L"1033");
    EXPECT_EQ(language.GetText(L"Open"), L"changed");

    language.SetLanguageFromFile(path, L"1031");
    EXPECT_EQ(language.GetLanguageCode(), L"1031");
    EXPECT_EQ(language.GetText(L"Open"), L"Öffnen");
    // The English text is gone after the switch and does not stand in for the missing German one;
    // the key comes back behind the prefix.
    EXPECT_EQ(language.GetText(L"Only"), L"##Only");
    language.SetMissingTextPrefix(L"");
    EXPECT_EQ(language.GetText(L"Only"), L"Only");
}

TEST(Language, KeepsItsTextsWhenALoadFails)
{
    const std::wstring document = L"<F><languages><language lcid='1' code='c'/></languages>"
                                  L"<t key='K'><locale code='c'>text</locale></t></F>";
    CLanguageSupportImpl language;
    language.SetText(L"Earlier", L"kept");
    // With `true` the load adds to the texts already there, which is why "Earlier" is still found
    // at the end.
    language.SetLanguageFromString(document, L"1", true);

    // Pasted into a quoted XPath condition, this value would match lcid 1. It has to be compared
    // as one plain value, and the details return it unchanged.
    const CBaseException unknown = FailureOf([&] { language.SetLanguageFromString(document, L"2' or @lcid='1"); });
    EXPECT_EQ(unknown.GetErrorCode(), ErrorCode::LanguageNotSupported);
    EXPECT_EQ(unknown.GetDetails(), L"2' or @lcid='1");
    EXPECT_EQ(FailureOf([&] { language.SetLanguageFromFile(L"C:\\none.xml", L"1"); }).GetErrorCode(),
              ErrorCode::InvalidXmlFormat);
    // The system's error number itself serves as the error code here.
    EXPECT_EQ(FailureOf([&] { language.SetLanguageFromBinaryFile(L"C:\\none.bin"); }).GetErrorCode(),
              ErrorCode{ERROR_FILE_NOT_FOUND});
    // Both texts are read after three failed loads, so a load may replace texts only once it has
    // succeeded.
    EXPECT_EQ(language.GetText(L"K") + language.GetText(L"Earlier"), L"textkept");
}

TEST(Language, ReadsABinaryFileUpToItsFirstBrokenRecord)
{
    // The file starts with the language number, 0x0409 = 1033. Each text follows as a count of
    // characters, the UTF-16 characters and a terminating zero that the count leaves out; a key
    // comes before its text.
    const std::string whole = "\x09\x04\0\0"
                              "\1\0\0\0K\0\0\0"
                              "\2\0\0\0h\0i\0\0\0"s;
    const ScratchFolder folder;
    // The tails are nothing, half a count, a text without its terminator, and a count of
    // 0x80000000, which doubled to bytes wraps to 0 in 32 bits. None of them may fail the load or
    // add "L".
    for (const std::string& tail : {""s, "\1\0"s, "\1\0\0\0L\0\0\0\1\0\0\0x\0"s, "\0\0\0\x80L\0\0\0\0\0\0\0\0\0"s}) {
        CLanguageSupportImpl language;
        language.SetLanguageFromBinaryFile(folder.Write(L"texts.bin", whole + tail));
        EXPECT_EQ(language.GetLanguageCode(), L"1033");
        EXPECT_EQ(language.GetText(L"K"), L"hi");
        EXPECT_FALSE(language.HasText(L"L"));
    }
}

TEST(Language, TheInstalledFileHasOneEnglishTextForEachKey)
{
    const xml::Document file = xml::Document::Create();
    file.LoadFile(GetModuleDirectory(nullptr) + L"XML\\Language.xml");
    std::set<std::wstring> keys;
    for (const xml::Node& entry : file.SelectAll(L"//text")) {
        // insert() reports false for a key that is already in the set, which exposes duplicates.
        EXPECT_TRUE(keys.insert(entry.Attribute(L"key")).second) << entry.Attribute(L"key");
        EXPECT_EQ(entry.SelectAll(L"locale[@code='en']").size(), 1u) << entry.Attribute(L"key");
    }
    EXPECT_EQ(file.ValueAt(L"//language[@lcid='1033']/@code"), L"en");
}

TEST(Translator, ReplacesOnlyValuesThatAreAKeyInBraces)
{
    GetLanguageSupport().SetText(L"k", L"R&D");
    const xml::Document document = xml::Document::Parse(L"<r a='{k}' b='{' c='{k}x'><e d='{}' e='{none}'/></r>");
    // Only <e> is passed, yet the attributes of its parent <r> are expected to change too: the
    // translation covers the whole document.
    CTranslator::TranslateAttributeValues(document.Select(L"//e"));
    // The texts are shared by the process, so they are cleared before the checks; the document
    // already holds the results.
    GetLanguageSupport().Clear();

    std::wstring values;
    for (const xml::Node& attribute : document.SelectAll(L"//@*")) {
        values += attribute.GetValue() + L" ";
    }
    // '{k}x' stays because the braces do not enclose the whole value, and '{' because it has no
    // end. An unknown key turns into its missing text, '##none'.
    EXPECT_EQ(values, L"R&D { {k}x ## ##none ");
    EXPECT_EQ(FailureOf([] { CTranslator::TranslateAttributeValues({}); }).GetErrorCode(), ErrorCode::InvalidArgument);
}

} // namespace
