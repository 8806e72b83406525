/*
 * Builds a DOM tree through a cursor, the current element. Starting an element adds it below the
 * cursor and moves the cursor into it; ending one moves the cursor back to the parent.
 */
#include "dtm/foundation/xml/XmlBuilder.h"

CXmlBuilder::CXmlBuilder() : m_document(xml::Document::Create()) {}

CXmlBuilder::CXmlBuilder(const xml::Document& document, const xml::Node& element)
    : m_document(document), m_current(element)
{
    m_document.SetResolveExternals(false);
}

CXmlBuilder& CXmlBuilder::StartElement(std::wstring_view name, xml::AttributeList attributes)
{
    m_current = Container().AddElement(name, attributes);
    return *this;
}

CXmlBuilder& CXmlBuilder::StartElementNS(std::wstring_view name, std::wstring_view namespaceUri,
                                         xml::AttributeList attributes)
{
    m_current = Container().AddElementNS(name, namespaceUri, attributes);
    return *this;
}

CXmlBuilder& CXmlBuilder::AddAttribute(std::wstring_view name, const xml::Value& value)
{
    // Goes to the innermost open element: after an EndElement, that is the parent again.
    m_current.SetAttribute(name, value);
    return *this;
}

CXmlBuilder& CXmlBuilder::EndElement()
{
    if (m_current) {
        const xml::Node parent = m_current.Parent();
        // The root's parent is the document, not an element, so the cursor becomes empty and
        // Container() falls back to the document.
        m_current = parent && parent.IsElement() ? parent : nullptr;
    }
    return *this;
}

std::wstring CXmlBuilder::GetXml() const
{
    return m_document.Xml();
}

const xml::Node& CXmlBuilder::Container() const
{
    return m_current ? m_current : m_document;
}
