#pragma once

#include "platform/xml/Document.h"

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

constexpr bool kMustExist = true;
constexpr bool kCloneDeep = true;
constexpr bool kAsFirstChild = true;

/// Reads and edits documents, reporting with the DTM's error codes: InvalidArgument for a missing node,
/// InvalidXPath and MissingAttribute for what must exist and does not. What need not exist reads as empty.
class CXMLUtilities {
public:
    CXMLUtilities() = delete;

    /// The XPath must select an attribute or a text node.
    static std::wstring GetNodeValue(const xml::Node& node, std::wstring_view xpath, bool mustExist = false);
    /// An empty XPath means the node itself. The name may leave out the attribute's prefix.
    static std::wstring GetAttributeValue(const xml::Node& node, std::wstring_view xpath, std::wstring_view name,
                                          bool mustExist = false);

    /// Does nothing without a node or a match.
    static void SetNodeValue(const xml::Node& node, std::wstring_view xpath, const xml::Value& value);
    /// An empty XPath means the node itself. Does nothing without a match.
    static void SetAttributeValue(const xml::Node& node, std::wstring_view xpath, std::wstring_view name,
                                  const xml::Value& value);

    static void RemoveXMLAttribute(const xml::Node& element, std::wstring_view name);
    static void RemoveXMLElement(const xml::Node& node);

    // These four return the node as it now stands in the tree.
    static xml::Node ReplaceXMLElement(const xml::Node& oldNode, const xml::Node& newNode);
    static xml::Node AddChildNode(const xml::Node& parent, const xml::Node& child, bool cloneDeep = false,
                                  bool asFirstChild = false);
    static xml::Node AddChildNodeAt(const xml::Node& root, std::wstring_view xpath, const xml::Node& child,
                                    bool cloneDeep = false, bool asFirstChild = false);
    /// Inserts the child behind the elements that come before it in the schema, named with or without prefix.
    static xml::Node InsertChildInSchemaOrder(const xml::Node& parent, const xml::Node& child,
                                              std::span<const std::wstring_view> predecessors);
    static xml::Node InsertChildInSchemaOrder(const xml::Node& parent, const xml::Node& child,
                                              std::initializer_list<std::wstring_view> predecessors);

    /// A copy, not yet in the tree, of a tree of elements and attributes. An empty name keeps the source's.
    static xml::Node CloneNode(const xml::Node& source, std::wstring_view newName = {});
};

/// Joins the two with one slash.
std::wstring JoinXPath(std::wstring_view path, std::wstring_view step);

/// The text as a document can carry it: up to its first U+0000, and with U+FFFD for every other character that XML
/// does not allow (a control character, U+FFFE, U+FFFF, a surrogate that is no half of a pair).
std::wstring ToDocumentText(std::wstring_view text);
