/*
 * Checks the XML layer: loading and validating, the schema cache, reading and editing nodes,
 * cloning, mending text, and the enumerator, builder and comparer. Outline reduces a tree to one
 * line of names and ReportOf turns an exception into its message and details, so most checks
 * compare plain strings. Several tests write a document out and parse it again, which shows
 * whether namespaces and escaped characters survive.
 */
#include "dtm/foundation/xml/XMLComparer.h"
#include "dtm/foundation/xml/XMLLoaderImpl.h"
#include "dtm/foundation/xml/XMLUtilities.h"
#include "dtm/foundation/xml/XmlBuilder.h"
#include "dtm/foundation/xml/XmlNodeValueEnumerator.h"
#include "tests/dtm/support/Failures.h"
#include "tests/dtm/support/LogWatch.h"
#include "tests/support/ScratchFolder.h"

#include <gmock/gmock.h>

using testing::HasSubstr;
using testing::StartsWith;

namespace {

constexpr std::string_view kSchema =
    R"(<Schema xmlns="urn:schemas-microsoft-com:xml-data"><ElementType name="r"/></Schema>)";

/// The names of a tree, as "r(a b(c))".
std::wstring Outline(const xml::Node& element)
{
    std::wstring children;
    for (const xml::Node& child : element.Elements()) {
        children += (children.empty() ? L"" : L" ") + Outline(child);
    }
    return element.Name() + (children.empty() ? L"" : L"(" + children + L")");
}

// Work that throws nothing yields the format of an empty exception, so a missing failure shows up
// as a wrong text.
template <class Work>
std::wstring ReportOf(Work work)
{
    return FailureOf(work).Format(L"%m: %d");
}

TEST(XmlLoader, ReportsATextThatDoesNotParse)
{
    CXMLLoaderImpl loader;
    const CBaseException failure = FailureOf([&] { loader.LoadFromString(L"<open>"); });
    EXPECT_EQ(failure.GetErrorCode(), ErrorCode::InvalidXmlFormat);
    EXPECT_THAT(failure.GetDetails(), testing::AllOf(StartsWith(L"Error #: "), HasSubstr(L"\n Position in File #: ")));
    EXPECT_EQ(loader.GetLastErrorText(), failure.GetDetails());
    EXPECT_THAT(ReportOf([&] { loader.Validate(L"here", L""); }),
                StartsWith(L"Invalid XML format: XML validation at -->here<-- failed!\nError #: "));

    const LogWatch log;
    // The same kind of failure that Validate throws is only logged here and returned as false.
    // Switching validation off does not excuse a text that cannot be parsed.
    EXPECT_FALSE(loader.IsValid(L"there", L"<open>", kNoValidation));
    EXPECT_THAT(log.Text(), HasSubstr(R"("Invalid XML format";"XML validation at -->there<-- failed!)"));
}

TEST(XmlLoader, ValidatesWithoutASchemaByLoading)
{
    CXMLLoaderImpl loader;
    const LogWatch log;
    // Without any schemas the text only has to load, and the log notes that the cache was not
    // available.
    EXPECT_TRUE(loader.IsValid(L"", L"<r xmlns='x-schema:Other.xml'/>"));
    EXPECT_THAT(log.Text(), HasSubstr("Schema cache is not available yet!"));

    const ScratchFolder folder;
    folder.Write(L"Own.xml", kSchema);
    // One missing file does not make the call fail as long as another schema can be added.
    EXPECT_TRUE(loader.AddSchemas(folder.Path(), std::vector<std::wstring>{L"Missing.xml", L"Own.xml"}));
    // No namespace, an unknown schema and a known one: all three count as valid.
    for (const wchar_t* text : {L"<r/>", L"<r xmlns='x-schema:Other.xml'/>", L"<r xmlns='x-schema:Own.xml'/>"}) {
        EXPECT_TRUE(loader.IsValid(L"", text)) << text;
    }
}

TEST(XmlLoader, CollectsEachSchemaOfAFolderOnce)
{
    const ScratchFolder folder;
    for (const wchar_t* name : {L"A.XML", L"c.xsd", L".hidden.xml", L"sub\\d.xml"}) {
        folder.Write(name, kSchema);
    }
    folder.Write(L"broken.xml", "<");
    CXMLLoaderImpl loader;
    const auto has = [&](const std::wstring& name) { return loader.GetSchemaCache().Contains(L"x-schema:" + name); };

    // Only A.XML qualifies: the extension is compared without regard to case, while other
    // extensions, names with a leading dot, files that do not parse and subfolders are passed
    // over.
    EXPECT_TRUE(loader.AddSchemasFromFolder(folder.Path(), false));
    EXPECT_TRUE(has(L"A.XML"));
    EXPECT_FALSE(has(L"c.xsd") || has(L".hidden.xml") || has(L"broken.xml") || has(L"d.xml"));
    EXPECT_TRUE(loader.AddSchemasFromFolder(folder.Path(), true));
    // The cache key holds the bare file name, without the subfolder.
    EXPECT_TRUE(has(L"d.xml"));
    // False means that nothing new was added, not that the folder could not be read.
    EXPECT_FALSE(loader.AddSchemasFromFolder(folder.Path(), true));

    loader.ClearSchemaCache();
    EXPECT_FALSE(loader.GetSchemaCache());
}

TEST(XmlLoader, DeclaresAndChecksNamespaces)
{
    // The document uses a default namespace, which XPath cannot address without a prefix, so the
    // manager supplies "o" for it.
    const xml::Document document =
        LoadXml(L"<r xmlns='urn:Own'/>", kNoValidation, CNamespaceManager{{L"o", L"urn:Own"}});
    EXPECT_TRUE(document.Select(L"/o:r"));
    GetXMLLoader().CheckNamespace(document, L"urn:Own");
    // Namespaces are compared with regard to case.
    EXPECT_EQ(ReportOf([&] { GetXMLLoader().CheckNamespace(document, L"urn:own"); }), L"Invalid XML format: urn:own");
}

TEST(XmlUtilities, ReadWhatIsMissingAsEmptyUnlessItMustExist)
{
    const xml::Document document = LoadXml(L"<r xmlns:fdt='x-schema:FDTDataTypesSchema.xml'><e fdt:tag='t'/></r>");
    // The name without a prefix finds fdt:tag as well.
    EXPECT_EQ(CXMLUtilities::GetAttributeValue(document, L"//e", L"tag"), L"t");
    EXPECT_EQ(CXMLUtilities::GetAttributeValue(document.Select(L"//e"), L"", L"fdt:tag"), L"t");
    EXPECT_EQ(CXMLUtilities::GetAttributeValue(document, L"", L"tag"), L"");
    EXPECT_EQ(CXMLUtilities::GetNodeValue(document, L"//@none"), L"");

    // With kMustExist the report tells a path that matches nothing from an element that lacks the
    // attribute.
    EXPECT_EQ(ReportOf([&] { CXMLUtilities::GetNodeValue(document, L"//@none", kMustExist); }),
              L"Invalid XPath: //@none");
    EXPECT_EQ(ReportOf([&] { CXMLUtilities::GetAttributeValue(document, L"//x", L"a", kMustExist); }),
              L"Invalid XPath: //x");
    EXPECT_EQ(ReportOf([&] { CXMLUtilities::GetAttributeValue(document, L"//e", L"a", kMustExist); }),
              L"Missing attribute in XML: a");
    // An empty node is refused even when the value itself may be missing.
    EXPECT_EQ(ReportOf([] { CXMLUtilities::GetNodeValue({}, L"."); }), L"Invalid function argument: ");
}

TEST(XmlUtilities, EditTheTree)
{
    const xml::Document document = LoadXml(L"<r><a/><!-- note --><b/><z/></r>");
    const xml::Node root = document.Root();
    // The list names the elements that come before the new one, so <c> goes in behind <b>, giving
    // a, b, c, z.
    CXMLUtilities::InsertChildInSchemaOrder(root, document.CreateElement(L"c"), {L"b", L"a"});
    // The clone goes to the front and the original stays: z, a, b, c, z.
    CXMLUtilities::AddChildNode(root, root.Select(L"z"), kCloneDeep, kAsFirstChild);
    // Without cloning, <a> is moved into <b>: z, b(a), c, z. The next call then replaces the first
    // <z>, the clone.
    CXMLUtilities::AddChildNodeAt(root, L"b", root.Select(L"a"), false, kAsFirstChild);
    CXMLUtilities::ReplaceXMLElement(root.Select(L"z"), document.CreateElement(L"y"));
    EXPECT_EQ(Outline(root), L"r(y b(a) c z)");

    CXMLUtilities::SetAttributeValue(root, L"c", L"n", 1);
    // A path that matches nothing is passed over and creates no element.
    CXMLUtilities::SetAttributeValue(root, L"none", L"n", 2);
    CXMLUtilities::SetNodeValue(root, L"c/@n", 3);
    EXPECT_EQ(root.ValueAt(L"//@n"), L"3");

    const xml::Node loose = root.Select(L"c");
    CXMLUtilities::RemoveXMLElement(loose);
    EXPECT_EQ(Outline(root), L"r(y b(a) z)");
    // The node is still held but has no parent any more, so it cannot be removed twice.
    EXPECT_EQ(ReportOf([&] { CXMLUtilities::RemoveXMLElement(loose); }), L"Invalid function argument: ");
    EXPECT_EQ(ReportOf([&] { CXMLUtilities::RemoveXMLAttribute(document, L"n"); }), L"Invalid function argument: ");
    EXPECT_THROW(CXMLUtilities::AddChildNodeAt(root, L"none", loose), com::Error);
}

TEST(XmlUtilities, CloneATreeUnderANewName)
{
    const xml::Document document = LoadXml(L"<r xmlns='urn:own' xmlns:fdt='x-schema:FDTDataTypesSchema.xml'>"
                                           L"<old fdt:name='n'><fdt:In v='1'/></old><t>text</t></r>");
    document.Root().Append(CXMLUtilities::CloneNode(document.Select(L"//old"), L"new"));

    // Parsed again from its text, so that the clone's namespaces have to be written out and not
    // merely be present in memory.
    const xml::Document reread = LoadXml(document.Xml());
    EXPECT_EQ(Outline(reread.Root()), L"r(old(fdt:In) t new(fdt:In))");
    EXPECT_EQ(reread.ValueAt(L"//new/@fdt:name") + reread.ValueAt(L"//new/fdt:In/@v"), L"n1");
    EXPECT_EQ(reread.Select(L"//new").NamespaceUri(), L"urn:own");
    EXPECT_THROW(CXMLUtilities::CloneNode(document.Select(L"//t")), com::Error);
}

TEST(XmlUtilities, MendEveryCharacterThatNoDocumentCanCarry)
{
    // XML 1.0 allows tab, line feed, carriage return and the ranges from U+0020 to U+D7FF and
    // U+E000 to U+FFFD, plus surrogate pairs. Every other unit becomes one U+FFFD: a lone DE00
    // before the pair D83D DE00 is replaced and the pair is kept. A zero ends the text, so "TA\0X"
    // gives "TA"; its view needs the explicit length 4 to reach past the zero.
    const struct {
        std::wstring_view text;
        std::wstring_view mended;
    } cases[] = {
        {L"T\tA\r\n\x7F\xD7FF\xE000\xFFFD", L"T\tA\r\n\x7F\xD7FF\xE000\xFFFD"},
        {L"\xD83D\xDE00 pair", L"\xD83D\xDE00 pair"},
        {L"T\x01\x1F", L"T\xFFFD\xFFFD"},
        {L"T\xFFFE\xFFFF", L"T\xFFFD\xFFFD"},
        {L"T\xD800", L"T\xFFFD"},
        {L"T\xDC00\xD800X", L"T\xFFFD\xFFFDX"},
        {L"\xDE00\xD83D\xDE00", L"\xFFFD\xD83D\xDE00"},
        {std::wstring_view(L"TA\0X", 4), L"TA"},
    };
    for (const auto& [text, mended] : cases) {
        EXPECT_EQ(ToDocumentText(text), mended);
        const xml::Document document = LoadXml(L"<r/>");
        document.Root().SetAttribute(L"a", ToDocumentText(text));
        // The real measure is the parser: the mended text must load again as part of a document.
        EXPECT_NO_THROW(LoadXml(document.Xml()));
    }
}

TEST(XmlNodeValueEnumerator, WalksTheValuesInOrder)
{
    CXmlNodeValueEnumerator values;
    // The path selects attributes, so the <e> without one adds no empty value.
    values.Load(L"<r><e v='1'/><e/><e v='2'/></r>", L"//e/@v");
    std::wstring seen;
    // MoveNext has to come before the first GetValue, and past the last value GetValue throws.
    while (values.MoveNext()) {
        seen += values.GetValue();
    }
    EXPECT_EQ(seen, L"12");
    EXPECT_THROW(values.GetValue(), com::Error);
}

TEST(XmlBuilder, WritesInTheOrderOfTheText)
{
    CXmlBuilder builder;
    EXPECT_THROW(builder.AddAttribute(L"early", 1), com::Error);
    // An EndElement with nothing open is accepted and has no effect on what follows.
    builder.EndElement()
        .StartElement(L"A")
        .StartElement(L"B")
        .EndElement()
        .StartElement(L"C")
        .EndElement()
        .EndElement();
    // The root is closed by now, and a document can have only one.
    EXPECT_THROW(builder.StartElement(L"Second"), com::Error);

    // A builder set on an existing node writes inside it, and <D> needs no EndElement to be part
    // of the document.
    CXmlBuilder(builder.GetDocument(), builder.GetDocument().Root()).StartElement(L"D").AddAttribute(L"v", L"<&\"");
    EXPECT_THAT(builder.GetXml(), StartsWith(L"<A>"));
    const xml::Document reread = LoadXml(builder.GetXml());
    EXPECT_EQ(Outline(reread.Root()), L"A(B C D)");
    EXPECT_EQ(reread.ValueAt(L"//@v"), L"<&\"");
}

TEST(XmlComparer, LooksOnlyAtAttributesAndTheirPlaces)
{
    const xml::Node reference = LoadXml(L"<r><a x='1' y='2'/><b><c x='3'/></b></r>").Root();
    // The first case is equal despite another order of elements and attributes, added text, a
    // namespace declaration and an element without attributes. The others differ in a value, in
    // the parent of <c>, and in how often <c> occurs.
    const std::pair<const wchar_t*, bool> cases[] = {
        {L"<r xmlns:p='urn:p'><b>text<c x='3'/></b><bare/><a y='2' x='1'/></r>", true},
        {L"<r><a x='1' y='2'/><b><c x='4'/></b></r>", false},
        {L"<r><a x='1' y='2'/><b/><c x='3'/></r>", false},
        {L"<r><a x='1' y='2'/><b><c x='3'/><c x='3'/></b></r>", false},
    };
    for (const auto& [text, equal] : cases) {
        EXPECT_EQ(CXMLComparer::Compare(reference, LoadXml(text).Root()), equal) << text;
    }
}

} // namespace
