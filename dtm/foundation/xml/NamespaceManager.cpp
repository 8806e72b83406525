#include "dtm/foundation/xml/NamespaceManager.h"

CNamespaceManager::CNamespaceManager(std::initializer_list<xml::Namespace> namespaces)
{
    for (const auto& [prefix, uri] : namespaces) {
        AddNamespace(prefix, uri);
    }
}

void CNamespaceManager::Apply(const xml::Document& document) const
{
    if (!document) {
        return;
    }
    for (const auto& [prefix, uri] : m_declarations) {
        document.DeclarePrefix(prefix, uri);
    }
}

void CNamespaceManager::AddNamespace(std::wstring_view prefix, std::wstring_view uri)
{
    m_declarations.emplace_back(prefix, uri);
}

void CFdtCommonNamespaceManager::Apply(const xml::Document& document) const
{
    if (document) {
        document.DeclarePrefixes(xml::kFdtNamespaces);
    }
}

const INamespaceManager& GetNullNamespaceManager()
{
    static const CNullNamespaceManager instance;
    return instance;
}

const INamespaceManager& GetFdtNamespaceManager()
{
    static const CFdtCommonNamespaceManager instance;
    return instance;
}
