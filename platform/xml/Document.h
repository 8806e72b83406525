#pragma once

#include "platform/xml/Namespaces.h"
#include "platform/xml/Node.h"

#include <span>
#include <stdexcept>

namespace xml {

class SchemaCache;

/// Why and where the parser gave up.
struct ParseReport {
    long code = 0;
    long line = 0;
    long linePosition = 0;
    long filePosition = 0;
    std::wstring reason;
    std::wstring sourceText;
    std::wstring url;
};

/// Thrown for a text or a file that is not XML.
class ParseError : public std::runtime_error {
public:
    explicit ParseError(ParseReport report);

    const ParseReport& Report() const { return m_report; }

private:
    ParseReport m_report;
};

/// An MSXML 3.0 document, or none. It loads synchronously and, unless told to, neither validates nor resolves
/// external references. Its text may come out indented: compare trees, not texts.
class Document : public Node {
public:
    Document() noexcept = default;
    Document(std::nullptr_t) noexcept {}

    /// A document without content.
    static Document Create();
    static Document Parse(std::wstring_view text);
    /// An empty Document in place of an exception.
    static Document TryParse(std::wstring_view text);

    /// These replace the content, or throw ParseError.
    void LoadText(std::wstring_view text) const;
    void LoadFile(std::wstring_view path) const;

    void SetResolveExternals(bool resolve) const;
    /// Later loads are validated, if the cache has a schema for the namespace of their root.
    void ValidateAgainst(const SchemaCache& schemas) const;

    /// Makes further prefixes known to queries. The last declaration of a prefix counts.
    void DeclarePrefixes(std::span<const Namespace> namespaces) const;
    void DeclarePrefix(std::wstring_view prefix, std::wstring_view uri) const;
    /// The URIs of all namespaces that the document declares or uses.
    std::vector<std::wstring> NamespaceUris() const;

    Node Root() const;
    /// An element that is not yet in the tree. Without a URI a prefixed name gets the one its prefix is known for.
    Node CreateElement(std::wstring_view name, std::wstring_view namespaceUri = {}) const;

    /// Replaces the content of `output` by what an XSLT style sheet makes of the root.
    void Transform(const Document& styleSheet, const Document& output) const;

private:
    friend class Node;

    /// The URI that queries know the prefix for; empty when they do not know it.
    std::wstring UriOfPrefix(std::wstring_view prefix) const;
    /// Makes the document's own prefixes known to queries. False when all were known.
    bool DeclareOwnPrefixes() const;

    explicit Document(Node node) noexcept : Node(std::move(node)) {}
};

} // namespace xml
