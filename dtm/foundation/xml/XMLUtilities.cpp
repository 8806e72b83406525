/*
 * Gives the DTM's code one way to read, change and copy parts of an XML tree, with failures turned
 * into CBaseException. Small helpers check the node, translate COM errors and decide whether a
 * missing item throws or reads as empty. The public methods are static and keep no state, so each
 * call works only on the nodes it is given. Two free functions at the end prepare strings: one
 * joins XPath steps, the other replaces characters that a document cannot hold.
 */
#include "dtm/foundation/xml/XMLUtilities.h"

#include "dtm/foundation/errors/BaseException.h"
#include "platform/text/Strings.h"

#include <algorithm>

namespace {

void Require(const CLocation& location, const xml::Node& node)
{
    if (!node) {
        throw CBaseException(location, ErrorCode::InvalidArgument);
    }
}

/// Reports an edit that the DOM refuses, or that lacks a node, as an invalid argument.
template <class Edit>
auto TryEdit(const CLocation& location, Edit edit)
{
    // Only com::Error is translated; other exceptions pass through unchanged. The return type
    // follows the edit, so removals return nothing and a replacement returns its node.
    try {
        return edit();
    } catch (const com::Error&) {
        throw CBaseException(location, ErrorCode::InvalidArgument);
    }
}

// Returns a string so that callers can use it directly as the result of a failed lookup.
std::wstring Missing(const CLocation& location, bool mustExist, ErrorCode code, std::wstring_view what)
{
    if (mustExist) {
        throw CBaseException(location, code, what);
    }
    return {};
}

xml::Node SelectOrSelf(const xml::Node& node, std::wstring_view xpath)
{
    return xpath.empty() ? node : node.Select(xpath);
}

bool IsNamed(const xml::Node& node, std::wstring_view name)
{
    // Name() carries the prefix and LocalName() does not, so both "p:id" and "id" match an
    // attribute written as p:id.
    return node.Name() == name || node.LocalName() == name;
}

bool IsSurrogatePair(std::wstring_view text, std::size_t at)
{
    const auto isLow = [](wchar_t unit) { return unit >= L'\xDC00' && unit <= L'\xDFFF'; };
    // Needs `at` to be inside the text. The length test stands before the read of text[at + 1], so
    // a high surrogate at the very end counts as unpaired. D83D followed by DE00 is a pair; D83D
    // followed by "A" is not.
    return text[at] >= L'\xD800' && text[at] < L'\xDC00' && at + 1 < text.size() && isLow(text[at + 1]);
}

/// A character of XML's own, but for those beyond the first 65536, which take a pair of surrogates.
bool IsDocumentCharacter(wchar_t character)
{
    // Below the space character, only what IsBlank accepts gets through. The gap from D800 to DFFF
    // leaves out surrogates, which the caller must test as pairs first.
    return (character >= L' ' && character < L'\xD800') || (character >= L'\xE000' && character < L'\xFFFE') ||
           text::IsBlank(character);
}

} // namespace

std::wstring CXMLUtilities::GetNodeValue(const xml::Node& node, std::wstring_view xpath, bool mustExist)
{
    const CLocation location = Here();
    Require(location, node);
    const xml::Node match = node.Select(xpath);
    return match ? match.GetValue() : Missing(location, mustExist, ErrorCode::InvalidXPath, xpath);
}

std::wstring CXMLUtilities::GetAttributeValue(const xml::Node& node, std::wstring_view xpath, std::wstring_view name,
                                              bool mustExist)
{
    const CLocation location(L"CXMLUtilities::GetAttributeValue");
    Require(location, node);
    const xml::Node element = SelectOrSelf(node, xpath);
    // A match that is not an element counts as a wrong XPath, not as a missing attribute.
    if (!element || !element.IsElement()) {
        return Missing(location, mustExist, ErrorCode::InvalidXPath, xpath);
    }
    // The first match in attribute order wins: with p:id before id, asking for "id" returns the
    // value of p:id.
    for (const xml::Node& attribute : element.Attributes()) {
        if (IsNamed(attribute, name)) {
            return attribute.GetValue();
        }
    }
    return Missing(location, mustExist, ErrorCode::MissingAttribute, name);
}

void CXMLUtilities::SetNodeValue(const xml::Node& node, std::wstring_view xpath, const xml::Value& value)
{
    if (node) {
        node.SetValueAt(xpath, value);
    }
}

void CXMLUtilities::SetAttributeValue(const xml::Node& node, std::wstring_view xpath, std::wstring_view name,
                                      const xml::Value& value)
{
    // A missing node throws here, whereas SetNodeValue passes over it silently.
    Require(Here(), node);
    if (const xml::Node target = SelectOrSelf(node, xpath)) {
        target.SetAttribute(name, value);
    }
}

void CXMLUtilities::RemoveXMLAttribute(const xml::Node& element, std::wstring_view name)
{
    TryEdit(Here(), [&] { element.RemoveAttribute(name); });
}

void CXMLUtilities::RemoveXMLElement(const xml::Node& node)
{
    TryEdit(Here(), [&] { node.Remove(); });
}

xml::Node CXMLUtilities::ReplaceXMLElement(const xml::Node& oldNode, const xml::Node& newNode)
{
    return TryEdit(Here(), [&] { return oldNode.ReplaceWith(newNode); });
}

xml::Node CXMLUtilities::AddChildNode(const xml::Node& parent, const xml::Node& child, bool cloneDeep,
                                      bool asFirstChild)
{
    // In the DOM, a null reference node means the end of the children. Without a clone the child
    // itself is inserted, which takes it away from any parent it had.
    return parent.InsertBefore(cloneDeep ? child.Clone() : child, asFirstChild ? parent.FirstChild() : nullptr);
}

xml::Node CXMLUtilities::AddChildNodeAt(const xml::Node& root, std::wstring_view xpath, const xml::Node& child,
                                        bool cloneDeep, bool asFirstChild)
{
    return AddChildNode(root.Select(xpath), child, cloneDeep, asFirstChild);
}

xml::Node CXMLUtilities::InsertChildInSchemaOrder(const xml::Node& parent, const xml::Node& child,
                                                  std::span<const std::wstring_view> predecessors)
{
    for (const xml::Node& sibling : parent.Children()) {
        const auto namesSibling = [&](std::wstring_view name) { return IsNamed(sibling, name); };
        // The first sibling that is neither a comment nor a predecessor marks the place. With
        // children a, b, d and predecessors a, b, a new c goes before d. Comments are skipped so
        // that one between a and b does not end the search early. An existing c also stops the
        // search unless it is listed, so the new c then lands in front of it.
        if (!sibling.IsComment() && std::ranges::none_of(predecessors, namesSibling)) {
            return parent.InsertBefore(child, sibling);
        }
    }
    // Reached when there are no children, or only comments and predecessors.
    return parent.Append(child);
}

xml::Node CXMLUtilities::InsertChildInSchemaOrder(const xml::Node& parent, const xml::Node& child,
                                                  std::initializer_list<std::wstring_view> predecessors)
{
    return InsertChildInSchemaOrder(parent, child, std::span(predecessors.begin(), predecessors.size()));
}

xml::Node CXMLUtilities::CloneNode(const xml::Node& source, std::wstring_view newName)
{
    const CLocation location = Here();
    Require(location, source);
    const std::wstring name = newName.empty() ? source.Name() : std::wstring(newName);
    // The source's namespace is kept even under a new name.
    const xml::Node copy = source.OwnerDocument().CreateElement(name, source.NamespaceUri());
    if (!copy) {
        throw CBaseException(location, ErrorCode::UnknownError, L"Fail to create new XML node.");
    }
    for (const xml::Node& attribute : source.Attributes()) {
        copy.SetAttribute(attribute.Name(), attribute.GetValue());
    }
    for (const xml::Node& child : source.Children()) {
        // No name is passed down, so a new name applies to the top element only.
        copy.Append(CloneNode(child));
    }
    return copy;
}

std::wstring JoinXPath(std::wstring_view path, std::wstring_view step)
{
    // "a" and "a/" joined with "b" both give "a/b". An empty path gives "/b", which starts at the
    // document root.
    return std::wstring(path).append(path.ends_with(L'/') ? L"" : L"/").append(step);
}

std::wstring ToDocumentText(std::wstring_view value)
{
    // Without a U+0000, find returns npos and substr takes the whole text.
    std::wstring carried(value.substr(0, value.find(L'\0')));
    // No parser reads a document with a character outside XML's.
    for (std::size_t at = 0; at < carried.size(); ++at) {
        if (IsSurrogatePair(carried, at)) {
            // Steps over the low half, which would be replaced if it were tested alone.
            ++at;
        } else if (!IsDocumentCharacter(carried[at])) {
            // One unit replaces one unit, so the length and the remaining indexes stay valid.
            carried[at] = L'\uFFFD';
        }
    }
    return carried;
}
