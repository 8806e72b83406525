#include "dtm/fdt/documents/DocumentHolder.h"

#include "dtm/foundation/errors/Catch.h"
#include "dtm/foundation/text/Translator.h"
#include "dtm/foundation/xml/XMLLoader.h"

template <class Load>
void CDocumentHolder::Replace(const CLocation& location, Load load)
{
    m_document = nullptr;
    PassOn(location, [&] {
        const xml::Document document = load();
        CTranslator::TranslateAttributeValues(document);
        m_document = document;
    });
}

void CDocumentHolder::LoadTemplate(const CLocation& location, std::wstring_view text,
                                   const INamespaceManager& namespaces)
{
    Replace(location, [&] { return LoadXml(text, kNoValidation, namespaces); });
}

void CDocumentHolder::LoadTemplateFromFile(const CLocation& location, std::wstring_view path,
                                           const INamespaceManager& namespaces)
{
    Replace(location, [&] { return GetXMLLoader().LoadFromFile(path, kNoValidation, namespaces); });
}

const xml::Document& CDocumentHolder::Require(const CLocation& location) const
{
    if (!m_document) {
        throw CBaseException(location, ErrorCode::NotInitialized);
    }
    return m_document;
}

std::wstring CDocumentHolder::GetXML() const
{
    return m_document ? m_document.Xml() : std::wstring();
}
