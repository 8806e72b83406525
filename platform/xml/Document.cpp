#include "platform/xml/Document.h"

#include "platform/com/Variant.h"
#include "platform/text/Encoding.h"
#include "platform/text/Strings.h"
#include "platform/xml/Msxml.h"
#include "platform/xml/SchemaCache.h"

#include <algorithm>
#include <map>

namespace xml {
namespace {

constexpr CLSID kDocument30{0xF5078F32, 0xC551, 0x11D3, {0x89, 0xB9, 0x00, 0x00, 0xF8, 0x1F, 0xE2, 0x21}};
constexpr std::wstring_view kSelectionNamespaces = L"SelectionNamespaces";

/// URIs by prefix.
using Prefixes = std::map<std::wstring, std::wstring>;

com::Ptr<IXMLDOMDocument2> Dom(const Node& document)
{
    return As<IXMLDOMDocument2>(document);
}

Prefixes QueryPrefixes(const Document& document)
{
    com::Variant declarations;
    com::Check(Dom(document)->getProperty(com::Bstr(kSelectionNamespaces).Get(), declarations.Put()));
    Prefixes prefixes;
    for (const std::wstring& declaration : text::Split(declarations.ToText(), L" ")) {
        const std::vector<std::wstring> pieces = text::Split(declaration, L"'");
        if (pieces.size() > 1) {
            prefixes[text::AfterLastOf(text::BeforeFirstOf(pieces[0], L"="), L":")] = pieces[1];
        }
    }
    return prefixes;
}

void SetQueryPrefixes(const Document& document, const Prefixes& prefixes)
{
    std::wstring declarations;
    for (const auto& [prefix, uri] : prefixes) {
        // The property has no escapes.
        if (!prefix.empty() && !uri.empty() && uri.find_first_of(L" \t\r\n'\"<&") == uri.npos) {
            declarations += (declarations.empty() ? L"xmlns:" : L" xmlns:") + prefix + L"='" + uri + L"'";
        }
    }
    com::Check(Dom(document)->setProperty(com::Bstr(kSelectionNamespaces).Get(), com::Variant(declarations).Get()));
}

Prefixes PrefixesDeclaredBy(const Node& element)
{
    Prefixes prefixes;
    for (const Node& attribute : element.Attributes()) {
        const std::wstring name = attribute.Name();
        if (const auto prefix = DeclaredPrefix(name)) {
            prefixes[std::wstring(*prefix)] = attribute.GetValue();
        }
    }
    return prefixes;
}

ParseReport ReportOf(IXMLDOMDocument2& document)
{
    ParseReport report;
    com::Ptr<IXMLDOMParseError> error;
    if (FAILED(document.get_parseError(error.Put())) || !error) {
        return report;
    }
    // What the parser does not tell stays empty.
    com::Bstr reason;
    com::Bstr sourceText;
    com::Bstr url;
    error->get_errorCode(&report.code);
    error->get_line(&report.line);
    error->get_linepos(&report.linePosition);
    error->get_filepos(&report.filePosition);
    error->get_reason(reason.Put());
    error->get_srcText(sourceText.Put());
    error->get_url(url.Put());
    report.reason = reason.Text();
    report.sourceText = sourceText.Text();
    report.url = url.Text();
    return report;
}

bool HasSchemaForRoot(const Document& document)
{
    com::Variant schemas;
    if (FAILED(Dom(document)->get_schemas(schemas.Put())) || schemas.Type() != VT_DISPATCH) {
        return false;
    }
    const auto collection = com::Ptr<IDispatch>(V_DISPATCH(&schemas.Get())).TryAs<IXMLDOMSchemaCollection>();
    com::Ptr<IXMLDOMNode> schema;
    return collection && SUCCEEDED(collection->get(com::Bstr(document.Root().NamespaceUri()).Get(), schema.Put())) &&
           schema;
}

/// `read` is the call of load or loadXML.
template <class Read>
void Load(const Document& document, Read read)
{
    const com::Ptr<IXMLDOMDocument2> dom = Dom(document);
    const auto parse = [&](bool validate) {
        com::Check(dom->put_validateOnParse(com::ToVariantBool(validate)));
        VARIANT_BOOL loaded = VARIANT_FALSE;
        if (FAILED(read(*dom, &loaded)) || !loaded || !document.Root()) {
            throw ParseError(ReportOf(*dom));
        }
    };
    // Validation refuses a document for which there is no schema, and only a first reading tells which one it needs.
    parse(false);
    if (HasSchemaForRoot(document)) {
        parse(true);
    }

    Prefixes prefixes = PrefixesDeclaredBy(document.Root());
    prefixes.erase(L"");
    if (!prefixes.empty()) {
        prefixes.merge(QueryPrefixes(document));
        SetQueryPrefixes(document, prefixes);
    }
}

} // namespace

ParseError::ParseError(ParseReport report)
    : std::runtime_error("Invalid XML: " + text::ToAnsi(report.reason)), m_report(std::move(report))
{
}

Document Document::Create()
{
    const auto dom = com::CreateInstance<IXMLDOMDocument2>(kDocument30, CLSCTX_ALL);
    com::Check(dom->put_async(VARIANT_FALSE));
    com::Check(dom->put_validateOnParse(VARIANT_FALSE));
    const Document document{Node(dom)};
    document.SetResolveExternals(false);
    document.DeclarePrefixes(kFdtNamespaces);
    return document;
}

Document Document::Parse(std::wstring_view text)
{
    const Document document = Create();
    document.LoadText(text);
    return document;
}

Document Document::TryParse(std::wstring_view text)
{
    try {
        return Parse(text);
    } catch (const ParseError&) {
        return {};
    }
}

void Document::LoadText(std::wstring_view text) const
{
    const com::Bstr source(text);
    Load(*this, [&](IXMLDOMDocument2& dom, VARIANT_BOOL* loaded) { return dom.loadXML(source.Get(), loaded); });
}

void Document::LoadFile(std::wstring_view path) const
{
    const com::Variant source(path);
    Load(*this, [&](IXMLDOMDocument2& dom, VARIANT_BOOL* loaded) { return dom.load(source.Get(), loaded); });
}

void Document::SetResolveExternals(bool resolve) const
{
    com::Check(Dom(*this)->put_resolveExternals(com::ToVariantBool(resolve)));
}

void Document::ValidateAgainst(const SchemaCache& schemas) const
{
    const auto collection = com::Ptr<IUnknown>(schemas.Raw()).As<IDispatch>();
    com::Check(Dom(*this)->putref_schemas(com::Variant(collection.Get()).Get()));
}

void Document::DeclarePrefixes(std::span<const Namespace> namespaces) const
{
    Prefixes prefixes = QueryPrefixes(*this);
    for (const auto& [prefix, uri] : namespaces) {
        prefixes[std::wstring(prefix)] = uri;
    }
    SetQueryPrefixes(*this, prefixes);
}

void Document::DeclarePrefix(std::wstring_view prefix, std::wstring_view uri) const
{
    const Namespace declaration[] = {{prefix, uri}};
    DeclarePrefixes(declaration);
}

std::vector<std::wstring> Document::NamespaceUris() const
{
    std::vector<std::wstring> uris;
    const auto note = [&](const std::wstring& uri) {
        if (!uri.empty() && std::ranges::find(uris, uri) == uris.end()) {
            uris.push_back(uri);
        }
    };
    for (const Node& element : SelectAll(L"//*")) {
        note(element.NamespaceUri());
        for (const auto& [prefix, uri] : PrefixesDeclaredBy(element)) {
            note(uri);
        }
    }
    return uris;
}

Node Document::Root() const
{
    com::Ptr<IXMLDOMElement> root;
    com::Check(Dom(*this)->get_documentElement(root.Put()));
    return Node(root);
}

Node Document::CreateElement(std::wstring_view name, std::wstring_view namespaceUri) const
{
    CheckName(name);
    const std::wstring_view prefix = PrefixOf(name);
    const std::wstring uri = namespaceUri.empty() && !prefix.empty() ? UriOfPrefix(prefix) : std::wstring(namespaceUri);
    if (uri.empty()) {
        com::Ptr<IXMLDOMElement> element;
        com::Check(Dom(*this)->createElement(com::Bstr(name).Get(), element.Put()));
        return Node(element);
    }
    com::Ptr<IXMLDOMNode> element;
    com::Check(Dom(*this)->createNode(com::Variant(int{NODE_ELEMENT}).Get(), com::Bstr(name).Get(),
                                      com::Bstr(uri).Get(), element.Put()));
    return Node(element);
}

void Document::Transform(const Document& styleSheet, const Document& output) const
{
    const com::Variant target(As<IDispatch>(output).Get());
    com::Check(Raw().transformNodeToObject(&styleSheet.Raw(), target.Get()));
}

std::wstring Document::UriOfPrefix(std::wstring_view prefix) const
{
    return QueryPrefixes(*this)[std::wstring(prefix)];
}

bool Document::DeclareOwnPrefixes() const
{
    Prefixes prefixes = QueryPrefixes(*this);
    const std::size_t known = prefixes.size();
    for (const Node& element : SelectAll(L"//*")) {
        prefixes.merge(PrefixesDeclaredBy(element));
    }
    prefixes.erase(L"");
    SetQueryPrefixes(*this, prefixes);
    return prefixes.size() > known;
}

} // namespace xml
