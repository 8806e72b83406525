/*
 * Reads, queries and changes an XML tree through MSXML, turning failed calls into com::Error. A
 * Node is only a reference, so its methods are const even when they change the tree. Prefixes are
 * resolved by the tree first and by the document's query prefixes second. Moves meet in
 * InsertBefore, which takes the child out of its old place with Detach; an inner element is
 * rebuilt there by Clone and CopyContent, so the returned Node is the one to use. Lists of
 * children and attributes are copied into vectors, so a loop may change the tree it walks.
 */
#include "platform/xml/Node.h"

#include "platform/com/Variant.h"
#include "platform/text/Strings.h"
#include "platform/xml/Document.h"
#include "platform/xml/Msxml.h"

namespace xml {
namespace {

DOMNodeType TypeOf(const Node& node)
{
    DOMNodeType type = NODE_INVALID;
    com::Check(node.Raw().get_nodeType(&type));
    return type;
}

std::wstring TextProperty(const Node& node, HRESULT (STDMETHODCALLTYPE IXMLDOMNode::*get)(BSTR*))
{
    com::Bstr text;
    com::Check((node.Raw().*get)(text.Put()));
    return text.Text();
}

// MSXML answers S_FALSE and a null pointer when there is no such neighbour, which is no failure;
// the empty Node that results ends the loops in DeclaredUri and Children.
Node NodeProperty(const Node& node, HRESULT (STDMETHODCALLTYPE IXMLDOMNode::*get)(IXMLDOMNode**))
{
    com::Ptr<IXMLDOMNode> other;
    com::Check((node.Raw().*get)(other.Put()));
    return Node(std::move(other));
}

/// The items of a node list or of an attribute map.
template <class List>
std::vector<Node> ItemsOf(List& list)
{
    long count = 0;
    com::Check(list.get_length(&count));
    std::vector<Node> nodes;
    for (long index = 0; index < count; ++index) {
        // Wine counts the declaration of a default namespace among the attributes, but cannot hand it out.
        if (com::Ptr<IXMLDOMNode> node; SUCCEEDED(list.get_item(index, node.Put())) && node) {
            nodes.emplace_back(std::move(node));
        }
    }
    return nodes;
}

Node AttributeNode(const Node& element, std::wstring_view name)
{
    for (const Node& attribute : element.Attributes()) {
        if (attribute.Name() == name) {
            return attribute;
        }
    }
    return {};
}

std::wstring DeclarationOf(std::wstring_view prefix)
{
    return prefix.empty() ? L"xmlns" : L"xmlns:" + std::wstring(prefix);
}

/// What the prefix means at the element, by its own name and attributes or by those of its ancestors.
std::optional<std::wstring> DeclaredUri(Node element, std::wstring_view prefix)
{
    for (; element && element.IsElement(); element = element.Parent()) {
        const bool usesPrefix = PrefixOf(element.Name()) == prefix;
        // An element that was created in a namespace knows its URI even where no xmlns attribute
        // was written, so its own name is asked before its attributes.
        if (std::wstring uri = element.NamespaceUri(); usesPrefix && !uri.empty()) {
            return uri;
        }
        if (auto uri = element.FindAttribute(DeclarationOf(prefix))) {
            return uri;
        }
        // An element without prefix, URI and xmlns is in no namespace, so the default namespace of
        // an ancestor must not be reported for it.
        if (usesPrefix && prefix.empty()) {
            break;
        }
    }
    return std::nullopt;
}

bool IsInsideElement(const Node& node)
{
    const Node parent = node.Parent();
    return parent && parent.IsElement();
}

Node ShallowClone(const Node& node)
{
    com::Ptr<IXMLDOMNode> copy;
    com::Check(node.Raw().cloneNode(VARIANT_FALSE, copy.Put()));
    return Node(std::move(copy));
}

/// Gives the new element `copy` the attributes and the descendants of `source`.
/// Wine's own deep clone drops the prefixes of attributes that were added after parsing.
void CopyContent(const Node& source, const Node& copy)
{
    for (const Node& attribute : source.Attributes()) {
        const std::wstring name = attribute.Name();
        const std::wstring_view prefix = PrefixOf(name);
        // If element a declares xmlns:p as u and its child b has p:x, a copy of b knows no p yet.
        // DeclaredUri finds u at a, and xmlns:p is written before p:x, which then lands in the
        // right namespace. Declarations themselves skip this step and are copied as they are.
        if (!prefix.empty() && !DeclaredPrefix(name) && !DeclaredUri(copy, prefix)) {
            if (const auto uri = DeclaredUri(source, prefix)) {
                copy.SetAttribute(DeclarationOf(prefix), *uri);
            }
        }
        copy.SetAttribute(name, attribute.GetValue());
    }
    for (const Node& child : source.Children()) {
        if (child.IsElement()) {
            // The child is in the copy's tree before it is filled, so declarations already written
            // above it are found and not repeated.
            CopyContent(child, copy.AddElementNS(child.Name(), child.NamespaceUri()));
        } else {
            copy.Append(ShallowClone(child));
        }
    }
}

/// Takes the node out of its tree, and returns what can be put into another.
Node Detach(const Node& node)
{
    // Under Wine an inner element points at the namespace declarations of its ancestors, which stay behind.
    const Node loose = node.IsElement() && IsInsideElement(node) ? node.Clone() : node;
    // The copy above has to come first, because once the node is removed the declarations of its
    // ancestors can no longer be looked up. A node without parent, such as a new one, is left
    // alone, since Remove would throw.
    if (node.Parent()) {
        node.Remove();
    }
    return loose;
}

} // namespace

Node::Node() noexcept = default;
Node::Node(std::nullptr_t) noexcept {}
Node::Node(com::Ptr<IXMLDOMNode> node) noexcept : m_node(std::move(node)) {}
Node::Node(const Node&) noexcept = default;
Node::Node(Node&&) noexcept = default;
Node& Node::operator=(const Node&) noexcept = default;
Node& Node::operator=(Node&&) noexcept = default;
Node::~Node() = default;

Node::operator bool() const noexcept
{
    return static_cast<bool>(m_node);
}

IXMLDOMNode& Node::Raw() const
{
    return *m_node;
}

bool Node::IsElement() const
{
    return TypeOf(*this) == NODE_ELEMENT;
}

bool Node::IsComment() const
{
    return TypeOf(*this) == NODE_COMMENT;
}

std::wstring Node::Name() const
{
    return TextProperty(*this, &IXMLDOMNode::get_nodeName);
}

std::wstring Node::LocalName() const
{
    return text::AfterLastOf(Name(), L":");
}

std::wstring Node::NamespaceUri() const
{
    return TextProperty(*this, &IXMLDOMNode::get_namespaceURI);
}

std::wstring Node::Xml() const
{
    // Wine leaves out the declarations that an inner element has from its ancestors. A copy has its own.
    return TextProperty(IsElement() && IsInsideElement(*this) ? Clone() : *this, &IXMLDOMNode::get_xml);
}

std::wstring Node::GetValue() const
{
    com::Variant value;
    com::Check(m_node->get_nodeValue(value.Put()));
    if (value.IsEmpty()) {
        throw com::Error(DISP_E_TYPEMISMATCH);
    }
    return value.ToText();
}

void Node::SetValue(const Value& value) const
{
    if (IsElement()) {
        SetText(value);
    } else {
        com::Check(m_node->put_nodeValue(com::Variant(value.Text()).Get()));
    }
}

std::wstring Node::Text() const
{
    return TextProperty(*this, &IXMLDOMNode::get_text);
}

void Node::SetText(const Value& text) const
{
    if (!IsElement()) {
        SetValue(text);
        return;
    }
    // Wine frees the children that the text replaces, whoever still refers to them.
    for (const Node& child : Elements()) {
        child.Remove();
    }
    com::Check(m_node->put_text(com::Bstr(text.Text()).Get()));
}

template <class Query>
void Node::RunQuery(Query query) const
{
    // Wine refuses an attribute's prefix that was not declared for queries, even if the document declares it.
    HRESULT result = query();
    // Only a failure leads to a second run, so the query must be repeatable. If it fails again, or
    // DeclareOwnPrefixes answers false, the last HRESULT is thrown.
    if (FAILED(result) && OwnerDocument().DeclareOwnPrefixes()) {
        result = query();
    }
    com::Check(result);
}

Node Node::Select(std::wstring_view xpath) const
{
    com::Ptr<IXMLDOMNode> match;
    RunQuery([&] { return m_node->selectSingleNode(com::Bstr(xpath).Get(), match.Put()); });
    return Node(std::move(match));
}

std::vector<Node> Node::SelectAll(std::wstring_view xpath) const
{
    com::Ptr<IXMLDOMNodeList> matches;
    RunQuery([&] { return m_node->selectNodes(com::Bstr(xpath).Get(), matches.Put()); });
    return ItemsOf(*matches);
}

std::wstring Node::ValueAt(std::wstring_view xpath, std::wstring_view fallback) const
{
    const Node match = Select(xpath);
    // The fallback stands in only for a missing match. A matching attribute that is empty gives an
    // empty text, and a matching element throws in GetValue.
    return match ? match.GetValue() : std::wstring(fallback);
}

bool Node::SetValueAt(std::wstring_view xpath, const Value& value) const
{
    const Node match = Select(xpath);
    if (match) {
        match.SetValue(value);
    }
    return static_cast<bool>(match);
}

std::optional<std::wstring> Node::FindAttribute(std::wstring_view name) const
{
    const Node attribute = AttributeNode(*this, name);
    return attribute ? std::optional(attribute.GetValue()) : std::nullopt;
}

std::wstring Node::Attribute(std::wstring_view name, std::wstring_view fallback) const
{
    return FindAttribute(name).value_or(std::wstring(fallback));
}

// Three kinds of name take three ways: a declaration or a plain name goes to setAttribute, an
// existing prefixed attribute is changed through its own node and so keeps its place, and a
// missing one is created by AddPrefixedAttribute.
void Node::SetAttribute(std::wstring_view name, const Value& value) const
{
    CheckName(name);
    const auto element = As<IXMLDOMElement>(*this);
    if (const auto declared = DeclaredPrefix(name)) {
        // An element that was created in the namespace declares it already, and Wine would write it twice.
        if (PrefixOf(Name()) == *declared && NamespaceUri() == value.Text()) {
            return;
        }
    } else if (!PrefixOf(name).empty()) {
        if (const Node attribute = AttributeNode(*this, name)) {
            attribute.SetValue(value);
        } else {
            AddPrefixedAttribute(name, value);
        }
        return;
    }
    com::Check(element->setAttribute(com::Bstr(name).Get(), com::Variant(value.Text()).Get()));
}

void Node::AddPrefixedAttribute(std::wstring_view name, const Value& value) const
{
    const std::wstring_view prefix = PrefixOf(name);
    const std::wstring uri = ResolvePrefix(prefix);
    if (uri.empty()) {
        com::Check(As<IXMLDOMElement>(*this)->setAttribute(com::Bstr(name).Get(), com::Variant(value.Text()).Get()));
        return;
    }
    // A prefix known only for queries gets its declaration on this element first: with no
    // xmlns:fdt in the tree, setting fdt:id writes xmlns:fdt and then fdt:id. The nested call
    // takes the branch for declarations and does not come back here.
    if (!DeclaredUri(*this, prefix)) {
        SetAttribute(DeclarationOf(prefix), uri);
    }

    com::Ptr<IXMLDOMNode> attribute;
    com::Check(As<IXMLDOMDocument>(OwnerDocument())
                   ->createNode(com::Variant(int{NODE_ATTRIBUTE}).Get(), com::Bstr(name).Get(), com::Bstr(uri).Get(),
                                attribute.Put()));
    Node(attribute).SetValue(value);
    com::Ptr<IXMLDOMNamedNodeMap> attributes;
    com::Check(m_node->get_attributes(attributes.Put()));
    com::Check(attributes->setNamedItem(attribute.Get(), com::Ptr<IXMLDOMNode>().Put()));
}

void Node::SetAttributes(AttributeList attributes) const
{
    // The order counts: a declaration must stand before the attributes that use its prefix, or
    // these are written without a namespace if the prefix is not known otherwise.
    for (const auto& [name, value] : attributes) {
        SetAttribute(name, value);
    }
}

void Node::RemoveAttribute(std::wstring_view name) const
{
    const auto element = As<IXMLDOMElement>(*this);
    Node attribute = AttributeNode(*this, name);
    if (!attribute) {
        return;
    }
    const std::wstring uri = attribute.NamespaceUri();
    // Names without a namespace and declarations are removed by their full name. Others are
    // removed by local name and URI, so p:x in namespace u goes as x and u.
    if (uri.empty() || DeclaredPrefix(name)) {
        // Wine frees the attribute at once, whoever still refers to it.
        attribute = nullptr;
        com::Check(element->removeAttribute(com::Bstr(name).Get()));
        return;
    }
    com::Ptr<IXMLDOMNamedNodeMap> attributes;
    com::Check(m_node->get_attributes(attributes.Put()));
    com::Check(attributes->removeQualifiedItem(com::Bstr(attribute.LocalName()).Get(), com::Bstr(uri).Get(),
                                               com::Ptr<IXMLDOMNode>().Put()));
}

std::vector<Node> Node::Attributes() const
{
    if (!IsElement()) {
        return {};
    }
    com::Ptr<IXMLDOMNamedNodeMap> attributes;
    com::Check(m_node->get_attributes(attributes.Put()));
    return ItemsOf(*attributes);
}

Document Node::OwnerDocument() const
{
    if (TypeOf(*this) == NODE_DOCUMENT) {
        return Document(*this);
    }
    com::Ptr<IXMLDOMDocument> owner;
    com::Check(m_node->get_ownerDocument(owner.Put()));
    return Document(Node(owner));
}

Node Node::Parent() const
{
    return NodeProperty(*this, &IXMLDOMNode::get_parentNode);
}

Node Node::FirstChild() const
{
    return NodeProperty(*this, &IXMLDOMNode::get_firstChild);
}

std::vector<Node> Node::Children() const
{
    std::vector<Node> children;
    for (Node child = FirstChild(); child; child = NodeProperty(child, &IXMLDOMNode::get_nextSibling)) {
        children.push_back(child);
    }
    return children;
}

std::vector<Node> Node::Elements() const
{
    std::vector<Node> elements = Children();
    std::erase_if(elements, [](const Node& child) { return !child.IsElement(); });
    return elements;
}

std::wstring Node::ResolvePrefix(std::wstring_view prefix) const
{
    if (auto uri = DeclaredUri(*this, prefix)) {
        return *uri;
    }
    // The default namespace comes from the tree alone; without one, an empty prefix gives an empty
    // URI, which means no namespace.
    return prefix.empty() ? std::wstring() : OwnerDocument().UriOfPrefix(prefix);
}

Node Node::AddElement(std::wstring_view name, AttributeList attributes) const
{
    const std::wstring_view prefix = PrefixOf(name);
    // A declaration among the new element's own attributes wins over the surroundings: p:Item with
    // xmlns:p set to u is created in u, and SetAttribute then skips the declaration, as the
    // element already carries it.
    for (const NamedValue& attribute : attributes) {
        if (DeclaredPrefix(attribute.name) == prefix) {
            return AddElementNS(name, attribute.value.Text(), attributes);
        }
    }
    return AddElementNS(name, ResolvePrefix(prefix), attributes);
}

Node Node::AddElementNS(std::wstring_view name, std::wstring_view namespaceUri, AttributeList attributes) const
{
    // The element joins the tree before it gets its attributes, so that their prefixes are
    // resolved by the declarations around it.
    const Node element = Append(OwnerDocument().CreateElement(name, namespaceUri));
    element.SetAttributes(attributes);
    return element;
}

Node Node::Append(const Node& child) const
{
    return InsertBefore(child, nullptr);
}

Node Node::InsertBefore(const Node& child, const Node& before) const
{
    if (TypeOf(child) == NODE_DOCUMENT) {
        return InsertBefore(child.OwnerDocument().Root(), before);
    }
    // Checked before Detach, so a refused child stays where it was. Moving the root within its own
    // document is refused too.
    if (TypeOf(*this) == NODE_DOCUMENT && child.IsElement() && OwnerDocument().Root()) {
        throw com::Error(E_FAIL, L"A document has only one root");
    }
    const com::Variant successor = before ? com::Variant(As<IDispatch>(before).Get()) : com::Variant();
    com::Ptr<IXMLDOMNode> inserted;
    com::Check(m_node->insertBefore(&Detach(child).Raw(), successor.Get(), inserted.Put()));
    return Node(std::move(inserted));
}

Node Node::ReplaceWith(const Node& replacement) const
{
    const Node parent = Parent();
    if (!parent) {
        throw com::Error(E_POINTER);
    }
    // Detach comes before the search for the successor. With children a, b and c, replacing a with
    // b first takes b out, so the successor is c and the result is b, c; otherwise b would be its
    // own successor.
    const Node loose = Detach(replacement);
    const Node successor = NodeProperty(*this, &IXMLDOMNode::get_nextSibling);
    // A document takes only one root, so the old one must go before the replacement comes in.
    Remove();
    return parent.InsertBefore(loose, successor);
}

void Node::Remove() const
{
    com::Check(Parent().Raw().removeChild(m_node.Get(), com::Ptr<IXMLDOMNode>().Put()));
}

Node Node::Clone() const
{
    // Xml reads a document without cloning it, so the two methods do not call each other
    // endlessly.
    if (TypeOf(*this) == NODE_DOCUMENT) {
        return Document::Parse(Xml());
    }
    if (!IsElement()) {
        return ShallowClone(*this);
    }
    const Node copy = OwnerDocument().CreateElement(Name(), NamespaceUri());
    CopyContent(*this, copy);
    return copy;
}

std::wstring Quote(std::wstring_view text)
{
    // A literal has no escape for its own quote, so the text decides: it's is put in double
    // quotes, and a text without single quotes in single ones.
    for (const wchar_t quote : {L'\'', L'"'}) {
        if (text.find(quote) == text.npos) {
            return quote + std::wstring(text) + quote;
        }
    }
    throw com::Error(E_INVALIDARG, L"A query cannot hold this text: " + std::wstring(text));
}

std::wstring Escape(std::wstring_view text)
{
    // A parser turns literal tabs and line ends in an attribute into blanks.
    constexpr std::pair<std::wstring_view, std::wstring_view> kEscapes[] = {
        {L"&", L"&amp;"},  {L"<", L"&lt;"},  {L">", L"&gt;"},   {L"\"", L"&quot;"},
        {L"'", L"&apos;"}, {L"\t", L"&#9;"}, {L"\n", L"&#10;"}, {L"\r", L"&#13;"},
    };
    std::wstring escaped(text);
    // The ampersand must come first in the table, or the references would be escaped again: a
    // less-than sign would become &lt; and then &amp;lt;.
    for (const auto& [character, reference] : kEscapes) {
        escaped = text::ReplaceAll(escaped, character, reference);
    }
    return escaped;
}

} // namespace xml
