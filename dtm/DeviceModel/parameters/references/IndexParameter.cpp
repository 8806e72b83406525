#include "dtm/DeviceModel/parameters/references/IndexParameter.h"

#include "dtm/foundation/text/Conversions.h"
#include "dtm/foundation/text/LanguageSupport.h"

void CIndexParameter::SetIndexArrayId(ParameterId id)
{
    ChangeAttribute(m_indexArrayId, id);
}

void CIndexParameter::Initialize()
{
    GetValueWrapper().SetUInt32(0);
}

bool CIndexParameter::SetFromEngineeringValue(const std::wstring& text, std::wstring& message)
{
    try {
        GetValueWrapper().SetUInt32(CConversions::to_ulong(text));
        return true;
    } catch (const std::exception&) {
        message = GetLanguageText(L"INVALID_INDEX");
        return false;
    }
}
