#pragma once

#include "platform/xml/Document.h"

// How the user interfaces read and write XML. A failing call throws com::Error; on an empty node with E_POINTER.

/// An empty document when the text does not load.
inline xml::Document LoadXmlFromString(std::wstring_view source)
{
    return xml::Document::TryParse(source);
}

/// The value of the first attribute that the path selects, or `fallback` when it selects nothing.
inline std::wstring SelectSingleNodeValue(const xml::Node& node, std::wstring_view xpath,
                                          std::wstring_view fallback = {})
{
    return node.ValueAt(xpath, fallback);
}

/// False when the path selects nothing.
inline bool SetNodeValue(const xml::Node& node, std::wstring_view xpath, const xml::Value& value)
{
    return node.SetValueAt(xpath, value);
}

/// Sets or adds an attribute of the element that the path selects; an empty path means the node itself.
bool SetAttributeValue(const xml::Node& node, std::wstring_view xpath, std::wstring_view name, const xml::Value& value);

/// The first element below `node` with this name and this "tag". The tag is outside text and never enters a query.
xml::Node FindByTag(const xml::Node& node, std::wstring_view elementName, std::wstring_view tag);
