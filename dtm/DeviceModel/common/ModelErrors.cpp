#include "dtm/DeviceModel/common/ModelErrors.h"

#include "dtm/foundation/text/LanguageSupport.h"
#include "platform/text/Encoding.h"

std::string GetExceptionText(std::wstring_view key)
{
    return text::ToAnsi(GetLanguageText(key));
}
