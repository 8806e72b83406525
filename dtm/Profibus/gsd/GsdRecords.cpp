#include "dtm/Profibus/gsd/GsdRecords.h"

#include "dtm/Profibus/gsd/GsdText.h"

CProfibusModule::CProfibusModule(std::wstring_view name, ModuleId id, std::wstring_view configuration)
    : m_id(id),
      m_name(name),
      m_configuration(configuration),
      m_formattedConfiguration(FormatConfiguration(configuration))
{
}

void CExtUserPrmData::Reset()
{
    referenceNumber = 0;
    name.clear();
    textReference = 0;
    changeable = L"1";
    visible = L"1";
}
