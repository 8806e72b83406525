#pragma once

#include "platform/com/Ptr.h"
#include "platform/text/Numbers.h"

#include <concepts>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct IXMLDOMNode;

namespace xml {

class Document;

/// What may be written into a document: a text, a number, or a bool as "1" or "0".
class Value {
public:
    Value(std::wstring text) : m_text(std::move(text)) {}
    Value(std::wstring_view text) : m_text(text) {}
    Value(const wchar_t* text) : m_text(text ? text : L"") {}
    Value(double number) : m_text(text::FormatGeneral(number)) {}

    template <std::integral T>
    Value(T number) : m_text(text::ToString(number))
    {
    }

    const std::wstring& Text() const { return m_text; }

private:
    std::wstring m_text;
};

struct NamedValue {
    std::wstring_view name;
    Value value;
};
using AttributeList = std::initializer_list<NamedValue>;

/// A counted reference to an MSXML node, or to none. Like a pointer, a const Node can change the node it refers to.
///
/// A failing call throws com::Error; on an empty Node with E_POINTER. Queries run in MSXML 3.0's default dialect:
/// a step without prefix matches the default namespace, and [0] is the first node. They may use the FDT prefixes,
/// those given to Document::DeclarePrefixes and those that the document declares itself.
/// Write "//A|//B", never "//(A|B)", and put outside text into a query only through Quote. The functions and axes
/// of XPath 1.0, such as contains() or ancestor::, fail on Windows, though Wine takes them; ./test finds them.
class Node {
public:
    Node() noexcept;
    Node(std::nullptr_t) noexcept;
    explicit Node(com::Ptr<IXMLDOMNode> node) noexcept;
    Node(const Node&) noexcept;
    Node(Node&&) noexcept;
    Node& operator=(const Node&) noexcept;
    Node& operator=(Node&&) noexcept;
    ~Node();

    explicit operator bool() const noexcept;
    /// The MSXML interface; never null.
    IXMLDOMNode& Raw() const;

    bool IsElement() const;
    bool IsComment() const;
    /// With the prefix.
    std::wstring Name() const;
    std::wstring LocalName() const;
    std::wstring NamespaceUri() const;
    /// The node and all below it as XML text.
    std::wstring Xml() const;

    /// The value of an attribute or a text node. An element has none, and throws.
    std::wstring GetValue() const;
    /// On an element this sets the text.
    void SetValue(const Value& value) const;
    /// All text in and below the node.
    std::wstring Text() const;
    void SetText(const Value& text) const;

    /// The first match, or an empty Node.
    Node Select(std::wstring_view xpath) const;
    std::vector<Node> SelectAll(std::wstring_view xpath) const;
    /// The value of the first match: ValueAt(L"//Request/@slot").
    std::wstring ValueAt(std::wstring_view xpath, std::wstring_view fallback = {}) const;
    /// False when nothing matches.
    bool SetValueAt(std::wstring_view xpath, const Value& value) const;

    /// These take the name with its prefix.
    std::optional<std::wstring> FindAttribute(std::wstring_view name) const;
    std::wstring Attribute(std::wstring_view name, std::wstring_view fallback = {}) const;
    /// Changes the attribute in its place or adds it as the last. "xmlns:p" declares a prefix.
    void SetAttribute(std::wstring_view name, const Value& value) const;
    void SetAttributes(AttributeList attributes) const;
    void RemoveAttribute(std::wstring_view name) const;
    std::vector<Node> Attributes() const;

    /// The document that the node belongs to, or is.
    Document OwnerDocument() const;
    Node Parent() const;
    Node FirstChild() const;
    std::vector<Node> Children() const;
    /// The children that are elements.
    std::vector<Node> Elements() const;

    /// Appends a new element, in the namespace that its prefix (or the lack of one) means here, and returns it:
    /// parent.AddElement(L"fdt:Range", {{L"low", 0}, {L"unit", unit}}).
    Node AddElement(std::wstring_view name, AttributeList attributes = {}) const;
    Node AddElementNS(std::wstring_view name, std::wstring_view namespaceUri, AttributeList attributes = {}) const;

    /// These move the node here, from any document. Go on with the Node that they return: it is the one in the tree.
    Node Append(const Node& child) const;
    /// An empty `before` appends.
    Node InsertBefore(const Node& child, const Node& before) const;
    Node ReplaceWith(const Node& replacement) const;

    /// Takes the node out of its parent.
    void Remove() const;
    /// A deep copy that is not yet in the tree.
    Node Clone() const;

private:
    /// The URI that the prefix stands for here, by the tree's declarations or else by those for queries.
    std::wstring ResolvePrefix(std::wstring_view prefix) const;
    void AddPrefixedAttribute(std::wstring_view name, const Value& value) const;
    /// Runs a query, which answers an HRESULT.
    template <class Query>
    void RunQuery(Query query) const;

    com::Ptr<IXMLDOMNode> m_node;
};

/// The text as a literal of a query, with its quotes: L"//Item[@name=" + Quote(name) + L"]".
/// A text that holds both kinds of quote cannot be written, and throws.
std::wstring Quote(std::wstring_view text);

/// The text as it must stand in an element or in an attribute value, for XML that is put together as text.
std::wstring Escape(std::wstring_view text);

} // namespace xml
