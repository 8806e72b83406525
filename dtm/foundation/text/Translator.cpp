#include "dtm/foundation/text/Translator.h"

#include "dtm/foundation/errors/BaseException.h"
#include "dtm/foundation/text/LanguageSupport.h"

void CTranslator::TranslateAttributeValues(const xml::Node& node)
{
    if (!node) {
        throw CBaseException(Here(), ErrorCode::InvalidArgument);
    }
    for (const xml::Node& attribute : node.SelectAll(L"//@*")) {
        const std::wstring value = attribute.GetValue();
        if (value.starts_with(L'{') && value.ends_with(L'}')) {
            attribute.SetValue(GetLanguageText(value.substr(1, value.size() - 2)));
        }
    }
}
