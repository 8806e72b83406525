/*
 * Loads a document of layouts once, then answers each request with the element that fits the
 * ProgID, translated on the way out.
 */
#include "dtm/DeviceModel/ui/LayoutBuilder.h"

#include "dtm/foundation/errors/Catch.h"
#include "dtm/foundation/text/LanguageSupport.h"
#include "dtm/foundation/text/Translator.h"
#include "dtm/foundation/xml/XMLLoader.h"
#include "platform/system/Paths.h"
#include "platform/text/Format.h"

void CLayoutBuilder::Load(std::wstring_view path)
{
    PassOn(L"CDTMCoreImpl::InitializeDeviceModel", [&] {
        if (!FileExists(path)) {
            throw CBaseException(L"CDeviceModel::Initialize",
                                 text::Format(L"%s (%s)", GetLanguageText(L"ID_ERROR_NOPUILAYOUTFILE"), path));
        }
        m_document = GetXMLLoader().LoadFromFile(path, kValidate);
    });
}

std::wstring CLayoutBuilder::GetLayout(std::wstring_view progId) const
{
    xml::Node layout = m_document.Select(L"//UILayoutDescription[@progId=" + xml::Quote(progId) + L"]");
    if (!layout) {
        // An element that names another ProgID is not a fallback: only one without the attribute
        // stands in for an unknown ProgID.
        layout = m_document.Select(L"//UILayoutDescription[not(@progId)]");
    }
    if (!layout) {
        return kEmptyLayout;
    }
    // The translation works on a copy parsed from the element's text, so m_document keeps its
    // untranslated texts for the next call.
    const xml::Document translated = LoadXml(layout.Xml());
    CTranslator::TranslateAttributeValues(translated);
    return translated.Xml();
}
