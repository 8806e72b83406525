/*
 * Parses or builds small XML documents, changes them through their nodes and checks them with
 * XPath queries. Many checks run on a document written as text and parsed again, because a prefix
 * or namespace that is right in memory can still be missing from the text. Nodes are handles on a
 * shared tree, so even a `const` document or node can change it.
 */
#include "platform/xml/Document.h"

#include <gtest/gtest.h>

namespace xml {
namespace {

// The declaration names UTF-8 although the text is a wide string, and Parse has to accept that.
// `own` is declared only on an inner element, unlike the default namespace and `fdt`.
constexpr std::wstring_view kFdtDocument = LR"(<?xml version="1.0" encoding="UTF-8"?>
        <FDT xmlns="x-schema:Own.xml" xmlns:fdt="x-schema:FDTDataTypesSchema.xml">
          <Item name="a" fdt:tag="Süd"/>
          <!-- between -->
          <Item name="b"><fdt:Range low="1"/><Note>text</Note></Item>
          <Deep xmlns:own="urn:own" own:mark="m"><own:Leaf/></Deep>
        </FDT>)";

/// The document as whoever receives its text sees it.
Document Reread(const Node& node)
{
    return Document::Parse(node.Xml());
}

// Every name is followed by a space, the last one too, so expected strings end in one.
std::wstring NamesBelow(const Node& node)
{
    std::wstring names;
    for (const Node& element : node.Elements()) {
        names += element.Name() + L" ";
    }
    return names;
}

TEST(XmlDocument, AnswersQueriesWithTheFdtPrefixesAndItsOwn)
{
    const Document document = Document::Parse(kFdtDocument);
    // `Item[0]` is the first item: the index counts from 0, whereas standard XPath counts from 1.
    // Names without a prefix find elements of the default namespace.
    EXPECT_EQ(document.ValueAt(L"//Item[0]/@fdt:tag"), L"Süd");
    EXPECT_EQ(document.ValueAt(L"//Item[@name='b']/fdt:Range/@low"), L"1");
    EXPECT_TRUE(document.Select(L"//own:Leaf"));
    EXPECT_EQ(document.Root().ValueAt(L"Deep/@own:mark"), L"m");
    // `func` is known without a declaration in the document, so the query runs, finds nothing and
    // yields the fallback. An unknown prefix throws instead.
    EXPECT_EQ(document.ValueAt(L"//Item/@func:none", L"fallback"), L"fallback");
    EXPECT_EQ(document.SelectAll(L"//Item|//Deep").size(), 3u);
    EXPECT_EQ(document.Select(L"//Note").Text(), L"text");
    EXPECT_EQ(NamesBelow(document.Root()), L"Item Item Deep ");
    EXPECT_EQ(document.NamespaceUris(),
              (std::vector<std::wstring>{L"x-schema:Own.xml", L"x-schema:FDTDataTypesSchema.xml", L"urn:own"}));

    // A further prefix for the same URI joins those already known; the `fdt` query shows that none
    // was lost.
    document.DeclarePrefix(L"other", L"urn:own");
    EXPECT_TRUE(document.Select(L"//other:Leaf"));
    EXPECT_TRUE(document.Select(L"//fdt:Range"));
}

TEST(XmlDocument, ReportsWhatItCannotDo)
{
    for (const std::wstring_view text : {L"", L"plain", L"<a>", L"<a/><b/>"}) {
        EXPECT_THROW(Document::Parse(text), ParseError);
        EXPECT_FALSE(Document::TryParse(text));
    }
    EXPECT_THROW(Document::Create().LoadFile(L"C:\\missing.xml"), ParseError);

    const Document document = Document::Parse(L"<a/>");
    EXPECT_THROW(document.Select(L"a/@undeclared:b"), com::Error);
    // The query does find the root, but an element has no value of its own, unlike an attribute or
    // a text() node.
    EXPECT_THROW(document.ValueAt(L"a"), com::Error);
    EXPECT_THROW(document.AddElement(L"second"), com::Error);
    EXPECT_THROW(document.Root().AddElement(L"two words"), com::Error);
    EXPECT_THROW(document.Root().SetAttribute(L"1st", 1), com::Error);
    // A query without a match gives an empty node, which tests as false and throws when it is
    // read.
    EXPECT_THROW(document.Select(L"none").Name(), com::Error);
}

TEST(XmlDocument, FindsNewNodesAsItFindsParsedOnes)
{
    const Document document = Document::Create();
    // A DOM fixes the namespace of an element when it makes it, so `xmlns` must be taken into
    // account at creation and not as an ordinary attribute afterwards.
    const Node root = document.AddElement(L"FDT", {{L"xmlns", L"x-schema:Own.xml"}, {L"xmlns:fdt", kFdtDataTypes.uri}});
    // `ops` is not declared here, so the declaration has to come with the attribute, or the
    // written text could not be parsed again.
    root.AddElement(L"Item", {{L"fdt:tag", L"t"}, {L"ops:phase", 2}}).AddElement(L"fdt:Range", {{L"low", 0.5}});
    root.AddElement(L"func:Function", {{L"xmlns:func", kDtmFunctions.uri}}).AddElement(L"Plain");

    for (const Node& tree : {Node(document), Node(Reread(document)), Node(Reread(root.Clone()))}) {
        EXPECT_EQ(tree.ValueAt(L"/FDT/Item/@fdt:tag"), L"t");
        EXPECT_EQ(tree.ValueAt(L"/FDT/Item/@ops:phase"), L"2");
        EXPECT_EQ(tree.ValueAt(L"//Item/fdt:Range/@low"), L"0.5");
        // The parent declares only a prefix, so `Plain` still inherits the default namespace of
        // the root.
        EXPECT_EQ(tree.Select(L"//func:Function/Plain").NamespaceUri(), L"x-schema:Own.xml");
    }
}

TEST(XmlDocument, ChangesAndRemovesAttributesInTheirPlace)
{
    const Document document = Document::Parse(kFdtDocument);
    const Node item = document.Select(L"//Item");
    // `fdt:tag` and `tag` are different attributes: two values change and one is added, which
    // makes three. `true` is written as 1.
    item.SetAttributes({{L"fdt:tag", L"new"}, {L"name", true}, {L"tag", L"plain"}});
    const Node reread = Reread(document).Select(L"//Item");
    EXPECT_EQ(reread.Attributes().size(), 3u);
    EXPECT_EQ(reread.Attribute(L"fdt:tag"), L"new");
    EXPECT_EQ(reread.Attribute(L"name"), L"1");

    item.RemoveAttribute(L"fdt:tag");
    item.RemoveAttribute(L"name");
    item.RemoveAttribute(L"absent");
    EXPECT_EQ(item.Attributes().size(), 1u);
    EXPECT_EQ(item.FindAttribute(L"tag"), L"plain");
}

TEST(XmlDocument, KeepsSpecialCharacters)
{
    const std::wstring special = L"<a & \"b\" 'c' &amp; ü€>";
    // Escape has to write the line break as a character reference, since a parser turns a raw one
    // within an attribute into a space.
    const Document document = Document::Parse(L"<r old=''><t/><e v='" + Escape(special + L"\n") + L"'/></r>");
    document.Root().SetAttributes({{L"new", special}, {L"fdt:tag", special}});
    EXPECT_TRUE(document.SetValueAt(L"r/@old", special));
    EXPECT_TRUE(document.SetValueAt(L"r/t", special));
    EXPECT_FALSE(document.SetValueAt(L"r/none", special));

    const Document reread = Reread(document.Root().Clone());
    for (const std::wstring_view xpath : {L"r/@old", L"r/@new", L"r/@fdt:tag", L"r/t/text()"}) {
        EXPECT_EQ(reread.ValueAt(xpath), special);
    }
    EXPECT_EQ(reread.ValueAt(L"r/e/@v"), special + L"\n");
}

TEST(XmlDocument, QuotesOutsideTextInQueries)
{
    const Document document = Document::Parse(LR"(<r><e n="it's"/><e n='x'/></r>)");
    EXPECT_TRUE(document.Select(L"//e[@n=" + Quote(L"it's") + L"]"));
    // Put between plain apostrophes, this text would end the literal and add a condition that
    // matches the second element.
    EXPECT_FALSE(document.Select(L"//e[@n=" + Quote(L"y' or @n='x") + L"]"));
    // An XPath literal has no escapes, so text with both kinds of quotation mark cannot be written
    // as one.
    EXPECT_THROW(Quote(L"'\""), com::Error);
}

TEST(XmlDocument, TakesOverNodesOfADocumentThatIsGoneAfterwards)
{
    const Document target = Document::Parse(L"<r><a/><z/></r>");
    {
        const Document source = Document::Parse(kFdtDocument);
        // Inserting moves the node out of `source`, while the clone used next leaves its original
        // there: one of the two items remains.
        target.Root().InsertBefore(source.Select(L"//Item[@name='b']"), target.Select(L"//z"));
        target.Select(L"//a").ReplaceWith(source.Select(L"//Item").Clone());
        // The document of this root is a temporary and goes at the end of the statement.
        target.Root().Append(Document::Parse(L"<whole><part/></whole>").Root());
        EXPECT_EQ(NamesBelow(source.Root()), L"Item Deep ");
    }
    for (const Document& tree : {target, Reread(target)}) {
        EXPECT_EQ(NamesBelow(tree.Root()), L"Item Item z whole ");
        EXPECT_EQ(tree.ValueAt(L"//Item/@fdt:tag"), L"Süd");
        EXPECT_EQ(tree.ValueAt(L"//Item/fdt:Range/@low"), L"1");
        EXPECT_EQ(tree.Select(L"//Note").Text(), L"text");
    }
}

TEST(XmlDocument, MovesANodeTwiceAndReplacesTheRoot)
{
    const Document document = Document::Parse(L"<r><a/><b/></r>");
    // Append returns the node in its new place, which the second move then starts from.
    const Node moved = document.Select(L"//a").Append(document.CreateElement(L"c"));
    document.Select(L"//b").Append(moved);
    EXPECT_FALSE(document.Select(L"r/a/c"));
    EXPECT_TRUE(document.Select(L"r/b/c"));

    // The replacement lies inside the root that it replaces, so it must come out of that tree
    // before the root goes.
    document.Root().ReplaceWith(document.Select(L"//b"));
    EXPECT_TRUE(Reread(document).Select(L"/b/c"));
}

TEST(XmlDocument, WritesAnInnerElementWithItsNamespaces)
{
    // The namespaces are declared on the outer element, so the text of the inner one has to repeat
    // them.
    const Document item = Reread(Document::Parse(kFdtDocument).Select(L"//Item"));
    EXPECT_EQ(item.Root().NamespaceUri(), L"x-schema:Own.xml");
    EXPECT_EQ(item.ValueAt(L"Item/@fdt:tag"), L"Süd");
}

} // namespace
} // namespace xml
