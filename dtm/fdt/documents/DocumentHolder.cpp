#include "dtm/fdt/documents/DocumentHolder.h"

#include "dtm/foundation/errors/Catch.h"
#include "dtm/foundation/text/Translator.h"
#include "dtm/foundation/xml/XMLLoader.h"

template <class Parse>
void CDocumentHolder::Replace(const CLocation& location, Translation translation, Parse parse)
{
    m_document = nullptr;
    PassOn(location, [&] {
        const xml::Document document = parse();
        if (translation == Translation::Translate) {
            CTranslator::TranslateAttributeValues(document);
        }
        m_document = document;
    });
}

void CDocumentHolder::LoadTemplate(const CLocation& location, std::wstring_view text,
                                   const INamespaceManager& namespaces)
{
    Replace(location, Translation::Translate, [&] { return LoadXml(text, kNoValidation, namespaces); });
}

void CDocumentHolder::LoadTemplateFromFile(const CLocation& location, std::wstring_view path,
                                           const INamespaceManager& namespaces)
{
    Replace(location, Translation::Translate,
            [&] { return GetXMLLoader().LoadFromFile(path, kNoValidation, namespaces); });
}

void CDocumentHolder::Load(const CLocation& location, std::wstring_view text, const INamespaceManager& namespaces)
{
    Replace(location, Translation::AsItIs, [&] { return LoadXml(text, kNoValidation, namespaces); });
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
