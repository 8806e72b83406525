#pragma once

#include "platform/xml/Document.h"

#include <string>
#include <string_view>

/// Writes a document element by element, in the order of its text. Failures are com::Error.
class CXmlBuilder {
public:
    CXmlBuilder();
    /// Writes behind the children that the element already has.
    CXmlBuilder(const xml::Document& document, const xml::Node& element);

    /// The element is in the namespace that its prefix, or the lack of one, means at this place.
    CXmlBuilder& StartElement(std::wstring_view name, xml::AttributeList attributes = {});
    CXmlBuilder& StartElementNS(std::wstring_view name, std::wstring_view namespaceUri,
                                xml::AttributeList attributes = {});
    CXmlBuilder& AddAttribute(std::wstring_view name, const xml::Value& value);
    CXmlBuilder& EndElement();

    std::wstring GetXml() const;
    const xml::Document& GetDocument() const { return m_document; }
    /// Empty at the level of the document.
    const xml::Node& GetCurrentElement() const { return m_current; }

private:
    const xml::Node& Container() const;

    xml::Document m_document;
    xml::Node m_current;
};
