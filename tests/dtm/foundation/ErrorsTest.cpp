/*
 * Follows an error through its life: CBaseException gathers code, text, details and locations,
 * turns into an HRESULT with an error object, and is read back from it. StoreAndLog and
 * CatchAndLog run a piece of work and turn whatever it throws into one common form, the first
 * returning it, the second answering false. The last test covers the XML that reports
 * communication errors. Texts set in the shared language support must be cleared before a test
 * ends.
 */
#include "dtm/foundation/errors/BaseExceptionAdapter.h"
#include "dtm/foundation/errors/Catch.h"
#include "dtm/foundation/errors/CommunicationErrorXml.h"
#include "dtm/foundation/errors/DefaultErrorTexts.h"
#include "dtm/foundation/text/LanguageSupport.h"
#include "platform/text/Format.h"
#include "platform/xml/Document.h"
#include "tests/dtm/support/Failures.h"
#include "tests/dtm/support/LogWatch.h"

#include <gmock/gmock.h>

using testing::HasSubstr;
using testing::StartsWith;

namespace {

// An exception known only by its interface. Its message is empty, so the text shown for it,
// Timeout, has to come from code 565.
class ForeignException : public IBaseExceptionAdapter {
    std::uint16_t GetErrorCode() const override { return 565; }
    std::wstring GetMessageText() const override { return {}; }
    std::wstring GetLocation() const override { return L"Elsewhere"; }
    std::wstring GetDescription() const override { return L"too slow"; }
};

TEST(Exception, CollectsItsLocationsNewestFirst)
{
    // The expected lines are counted from here: the throw stands one line below and PassOn two.
    // Keep the three lines together.
    const int line = __LINE__;
    const auto inner = [] { throw CBaseException(L"A", ErrorCode::MissingAttribute, L"tag"); };
    const CBaseException failure = FailureOf([&] { PassOn(L"B", inner); });

    const std::wstring stack = text::Format(L"B (ErrorsTest:%d)\nA (ErrorsTest:%d)", line + 2, line + 1);
    EXPECT_EQ(failure.GetCallStack(), stack);
    // Each placeholder is replaced once: the second %m stays as it is.
    EXPECT_EQ(failure.Format(L"%s %m %d %m"), stack + L" Missing attribute in XML tag %m");
    // Adding a location to an empty exception does not make it an error.
    EXPECT_FALSE(CBaseException(L"C", CBaseException()).IsSet());
}

TEST(Exception, PrefersTheLanguageToTheBuiltInText)
{
    // Must not show up: a text given to the exception itself wins over the language.
    GetLanguageSupport().SetText(L"ERROR_TEXT_512", L"unused");
    GetLanguageSupport().SetText(L"ERROR_TEXT_575", L"Falscher Typ");
    EXPECT_EQ(CBaseException(L"A", L"own").GetMessageText(), L"own");
    EXPECT_EQ(CBaseException(L"A", ErrorCode::DeviceTypeNotSupported).GetMessageText(), L"Falscher Typ");
    EXPECT_EQ(GetDefaultErrorTexts().GetText(ErrorCode::DeviceTypeNotSupported), L"Device type not supported");
    // Neither the language nor the built-in texts know 586.
    EXPECT_EQ(CBaseException(L"A", ErrorCode{586}).GetMessageText(), L"_not_found_");
    GetLanguageSupport().Clear();

    // The system's wording depends on the language of Windows, so only its presence is checked. A
    // code unknown to the system gives an empty text.
    EXPECT_NE(CBaseException(L"A", L"", Win32Error{ERROR_FILE_NOT_FOUND}).GetMessageText(), L"");
    EXPECT_EQ(CBaseException(L"A", L"", Win32Error{0x2FFFFFFF}).GetMessageText(), L"");
}

TEST(Exception, BecomesAnHresultWithAnErrorObject)
{
    const HRESULT result = CBaseException(L"A", ErrorCode::InvalidArgument).SetComErrorInfo();
    EXPECT_EQ(result, static_cast<HRESULT>(0x80040227));
    // COM keeps the error object for the thread, so the check has to follow on the same thread
    // before another call replaces it.
    EXPECT_THAT(FailureOf([&] { PassOn(L"B", [&] { com::Check(result); }); }).GetDetails(),
                StartsWith(L"Report:\nDescription: Invalid function argument\nError Message: "));
}

TEST(Exception, NamesACodeWithoutSystemTextAsTheComSupportDoes)
{
    // The number is the distance from 0x80040200: 0x80040225 gives 0x25, which is 37. A distance
    // of zero, or a code outside that range, is printed as unknown.
    const std::pair<HRESULT, std::wstring> cases[] = {
        {static_cast<HRESULT>(0x80040225), L"IDispatch error #37"},
        {static_cast<HRESULT>(0x80040200), L"Unknown error 0x80040200"},
        {static_cast<HRESULT>(0xA0040001), L"Unknown error 0xA0040001"},
    };
    for (const auto& [code, message] : cases) {
        EXPECT_EQ(FormatComError(com::Error(code)),
                  L"Report:\nDescription: \nError Message: " + message + L"\nSource: \n");
    }
}

TEST(CatchSequence, TellsEveryKindApart)
{
    struct Case {
        // A plain function pointer, so the lambdas below cannot capture anything.
        void (*work)();
        int code;
        std::wstring text;
        std::string record;
    };
    const Case cases[] = {
        {[] { throw CBaseException(L"A", ErrorCode::DtmBusy, L"d"); }, 538, L"DTM is busy|d", R"("DTM is busy";"d";)"},
        {[] { throw com::Error(0x8004FFFF, L"what", L"who"); }, 549,
         L"Caught COM wrapper exception|Report:\nDescription: what\nError Message: IDispatch error #65023\nSource: "
         L"who\n",
         R"("COM exception";"Report:)"},
        {[] { throw std::wstring(L"plain"); }, 512, L"plain|", R"("plain";"";)"},
        {[] { throw std::runtime_error("why"); }, 550, L"Caught standard C++ exception|why",
         R"("C++ Exception";"why";)"},
        {[] { throw ForeignException(); }, 565, L"Timeout|too slow",
         R"("Elsewhere";"IBaseExceptionAdapter Exception, ErrorCode=565";"too slow";)"},
        {[] { throw 1; }, 516, L"Unknown error|", R"("Unhandled Exception";"";)"},
    };
    for (const Case& expected : cases) {
        // The work runs twice, here for the stored exception and below for the log, whose watch
        // starts only after this call.
        const CBaseException stored = StoreAndLog(L"Here", expected.work);
        EXPECT_EQ(static_cast<int>(stored.GetErrorCode()), expected.code);
        EXPECT_EQ(stored.Format(L"%m|%d"), expected.text);
        // The catching place comes first, even where the exception already carried a location of
        // its own.
        EXPECT_THAT(stored.GetCallStack(), StartsWith(L"Here (ErrorsTest:"));

        const LogWatch log;
        EXPECT_FALSE(CatchAndLog(L"Here", expected.work));
        EXPECT_THAT(log.Text(), HasSubstr(expected.record));
    }

    const LogWatch log;
    // Work that throws nothing yields an unset exception and no record.
    EXPECT_FALSE(StoreAndLog(L"Here", [] {}).IsSet());
    EXPECT_EQ(log.Text(), "");
    StoreAndLog(L"Here", cases[0].work, L"Tag");
    EXPECT_THAT(log.Text(), HasSubstr(R"(;1;"Tag.Default";"Here (ErrorsTest:)"));
}

TEST(CommunicationErrorXml, LeavesOutWhatIsEmptyExceptTheTag)
{
    const xml::Document bare = xml::Document::Parse(BuildCommunicationErrorXml(CommunicationError::Busy, L""));
    const xml::Node error = bare.Select(L"/FDT/fdt:CommunicationError");
    EXPECT_EQ(error.Attribute(L"communicationError"), L"busy");
    // Tells an empty attribute from a missing one: tag is there with no value, while the other two
    // are absent.
    EXPECT_EQ(error.FindAttribute(L"tag"), L"");
    EXPECT_FALSE(error.FindAttribute(L"errorCode"));
    EXPECT_FALSE(error.FindAttribute(L"descriptor"));

    // The descriptor holds a character that XML reserves, so reading back a<b shows that it was
    // escaped.
    const xml::Document full =
        xml::Document::Parse(BuildCommunicationErrorXml(CommunicationError::Abort, L"t", L"7", L"a<b", L"urn:bus"));
    EXPECT_EQ(full.Root().NamespaceUri(), L"urn:bus");
    EXPECT_EQ(full.ValueAt(L"//@errorCode") + full.ValueAt(L"//@descriptor"), L"7a<b");
}

} // namespace
