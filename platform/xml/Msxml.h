#pragma once

// What the sources of this folder share. Nobody else includes it.

#include "platform/com/Bstr.h"
#include "platform/com/Ptr.h"
#include "platform/xml/Node.h"

#include <msxml2.h>

__CRT_UUID_DECL(IXMLDOMElement, 0x2933BF86, 0x7B36, 0x11D2, 0xB2, 0x0E, 0x00, 0xC0, 0x4F, 0x98, 0x3E, 0x60)
__CRT_UUID_DECL(IXMLDOMDocument, 0x2933BF81, 0x7B36, 0x11D2, 0xB2, 0x0E, 0x00, 0xC0, 0x4F, 0x98, 0x3E, 0x60)
__CRT_UUID_DECL(IXMLDOMDocument2, 0x2933BF95, 0x7B36, 0x11D2, 0xB2, 0x0E, 0x00, 0xC0, 0x4F, 0x98, 0x3E, 0x60)
__CRT_UUID_DECL(IXMLDOMSchemaCollection, 0x373984C8, 0xB845, 0x449B, 0x91, 0xE7, 0x45, 0xAC, 0x83, 0x03, 0x6A, 0xDE)

namespace xml {

/// Another interface of the node, or an exception.
template <class Interface>
com::Ptr<Interface> As(const Node& node)
{
    return com::Ptr<IXMLDOMNode>(&node.Raw()).As<Interface>();
}

/// "fdt" for "fdt:Range"; empty without one.
std::wstring_view PrefixOf(std::wstring_view name);

/// The prefix that an attribute of this name declares: empty for "xmlns", nothing for an ordinary attribute.
std::optional<std::wstring_view> DeclaredPrefix(std::wstring_view attributeName);

/// Throws E_INVALIDARG for what cannot be the name of an element or an attribute. Not every MSXML checks it.
void CheckName(std::wstring_view name);

} // namespace xml
