#pragma once

#include "platform/xml/Node.h"

/// A tree in one line, without namespace declarations: "Parent a=1 (Child, Child b=2)".
std::string Outline(const xml::Node& element);
/// The same for what the XPath selects in a text, which must be well-formed.
std::string Outline(std::wstring_view text, std::wstring_view xpath = L"/*");
