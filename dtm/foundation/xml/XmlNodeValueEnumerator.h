#pragma once

#include "dtm/foundation/xml/XMLLoader.h"

#include <string>
#include <vector>

/// Walks the values of all nodes that one XPath selects in an XML text.
class CXmlNodeValueEnumerator {
public:
    void Load(std::wstring_view text, std::wstring_view xpath, bool validate = kNoValidation,
              const INamespaceManager& namespaces = GetNullNamespaceManager());
    /// Runs the query again, and starts before the first node.
    void SelectNodes();
    bool MoveNext();
    std::wstring GetValue() const;

private:
    xml::Document m_document;
    std::wstring m_xpath;
    std::vector<xml::Node> m_nodes;
    std::size_t m_next = 0;
    xml::Node m_current;
};
