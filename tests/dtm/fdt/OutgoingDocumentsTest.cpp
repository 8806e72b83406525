/*
 * Checks how COutgoingDocuments readies a document for the frame: it tests the text against the
 * schemas, calls the adaptation only if that fails, and tests the result again. A document that
 * still fails goes out as adapted, except the functions, which are emptied. Failures that remain
 * are logged once for each kind and each COutgoingDocuments. Fake schemas and a simple text filter
 * stand for the frame, so each outcome depends on two attributes, new and bad.
 */
#include "dtm/fdt/documents/OutgoingDocuments.h"

#include "tests/dtm/support/FrameSchemas.h"
#include "tests/dtm/support/LogWatch.h"

#include <gmock/gmock.h>

namespace {

/// They refuse what only a newer FDT version knows, and a fault that no adaptation mends.
FrameSchemas Schemas()
{
    return FrameSchemas({L"new=", L"bad="});
}

/// Takes out what only a newer FDT version knows, as the tag filter of FDT 1.2 does.
void ForOlderFrame(std::wstring& document)
{
    // The leading space goes too, so that <FDT a='1' new='1'/> becomes exactly <FDT a='1'/>.
    constexpr std::wstring_view kNewer = L" new='1'";
    if (const std::size_t at = document.find(kNewer); at != document.npos) {
        document.erase(at, kNewer.size());
    }
}

std::size_t Count(const std::string& text, std::string_view part)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != text.npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

TEST(OutgoingDocuments, AdaptOnlyWhatFailsAndWithholdOnlyTheFunctionsThatStillFail)
{
    // In the last row the filter removes new but bad still fails, so the functions end up empty;
    // the same text sent as information or parameters keeps bad.
    const struct {
        OutgoingDocument kind;
        const wchar_t* document;
        const wchar_t* sent;
    } cases[] = {
        {OutgoingDocument::Information, L"<FDT a='1'/>", L"<FDT a='1'/>"},
        {OutgoingDocument::Functions, L"<FDT a='1' new='1'/>", L"<FDT a='1'/>"},
        {OutgoingDocument::Information, L"<FDT new='1' bad='1'/>", L"<FDT bad='1'/>"},
        {OutgoingDocument::Parameters, L"<FDT new='1' bad='1'/>", L"<FDT bad='1'/>"},
        {OutgoingDocument::Functions, L"<FDT new='1' bad='1'/>", L""},
    };
    FrameSchemas schemas = Schemas();
    COutgoingDocuments outgoing(schemas);
    for (const auto& [kind, document, sent] : cases) {
        // Prepare changes the text in place, so each row works on a copy.
        std::wstring text = document;
        int adaptations = 0;
        outgoing.Prepare(
            kind, L"Body", text, [&](std::wstring& failed) { ++adaptations, ForOlderFrame(failed); }, L"TAG");
        EXPECT_EQ(text, sent) << document;
        // An unchanged text means that the schemas accepted it and the adaptation must not have
        // run; otherwise it runs exactly once, even if the result still fails.
        EXPECT_EQ(adaptations, text == document ? 0 : 1) << document;
    }

    // A document that cannot be adapted is sent as it is.
    std::wstring protocols = L"<FDT bad='1'/>";
    // There is no adaptation to call here, and the failing text must survive untouched.
    outgoing.Prepare(OutgoingDocument::SupportedProtocols, L"Channel", protocols, {}, L"TAG");
    EXPECT_EQ(protocols, L"<FDT bad='1'/>");
}

TEST(OutgoingDocuments, LogEachKindThatFailsOnceWhereTheFrameAsksAgainAndAgain)
{
    FrameSchemas schemas = Schemas();
    COutgoingDocuments outgoing(schemas);
    const LogWatch log;
    for (int call = 0; call < 3; ++call) {
        for (const auto kind : {OutgoingDocument::Information, OutgoingDocument::Parameters,
                                OutgoingDocument::Functions, OutgoingDocument::SupportedProtocols}) {
            std::wstring text = L"<FDT new='1' bad='1'/>";
            // Gives each kind its own location, Body0 to Body3, so that its records can be counted
            // apart.
            const std::wstring body = L"Body" + std::to_wstring(static_cast<int>(kind));
            outgoing.Prepare(kind, CLocation(body), text, ForOlderFrame, L"TAG");
        }
        // Fails at first but passes once adapted, so it must leave no record, however often it is
        // sent.
        std::wstring adapted = L"<FDT new='1'/>";
        outgoing.Prepare(OutgoingDocument::Functions, L"Adapted", adapted, ForOlderFrame, L"TAG");
    }

    const std::string records = log.Text();
    // Three rounds of four failing kinds make twelve failures, but only the first of each kind is
    // logged.
    EXPECT_EQ(Count(records, "<-- failed!"), 4u) << records;
    for (const char* body : {"-->Body0 (", "-->Body1 (", "-->Body2 (", "-->Body3 ("}) {
        EXPECT_EQ(Count(records, body), 1u) << body;
    }
    EXPECT_THAT(records, testing::HasSubstr(R"(;1;"TAG.Default";)"));
    EXPECT_THAT(records, testing::Not(testing::HasSubstr("Adapted")));

    // Another DTM keeps a log of its own documents.
    COutgoingDocuments another(schemas);
    // Parameters have already failed in `outgoing`, with the same schemas. The new record shows
    // that each object remembers for itself what it has logged.
    std::wstring text = L"<FDT bad='1'/>";
    another.Prepare(OutgoingDocument::Parameters, L"Another", text, ForOlderFrame, L"TAG2");
    EXPECT_THAT(log.Text(), testing::HasSubstr("-->Another ("));
}

} // namespace
