/*
 * Runs an XPath over a loaded text and steps through the matches; MoveNext must succeed before
 * GetValue is called.
 */
#include "dtm/foundation/xml/XmlNodeValueEnumerator.h"

void CXmlNodeValueEnumerator::Load(std::wstring_view text, std::wstring_view xpath, bool validate,
                                   const INamespaceManager& namespaces)
{
    m_document = LoadXml(text, validate, namespaces);
    m_xpath = xpath;
    SelectNodes();
}

void CXmlNodeValueEnumerator::SelectNodes()
{
    m_nodes = m_document.SelectAll(m_xpath);
    m_next = 0;
    m_current = nullptr;
}

bool CXmlNodeValueEnumerator::MoveNext()
{
    // Past the last node the current one is emptied, so further calls keep returning false.
    m_current = m_next < m_nodes.size() ? m_nodes[m_next++] : nullptr;
    return static_cast<bool>(m_current);
}

std::wstring CXmlNodeValueEnumerator::GetValue() const
{
    return m_current.GetValue();
}
