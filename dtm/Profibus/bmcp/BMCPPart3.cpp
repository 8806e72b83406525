/*
 * Strings the formatted configurations of the selected modules together behind one length word;
 * without modules only that word remains, as 0002.
 */
#include "dtm/Profibus/bmcp/BMCPPart3.h"

#include "dtm/Profibus/bmcp/BMCPText.h"
#include "dtm/Profibus/modules/IProfibusModuleManager.h"

std::wstring CBMCPPart3::WriteBMCPPart() const
{
    std::wstring configuration;
    if (m_modules) {
        for (const CProfibusModule* record : m_modules->GetSelectedModules()) {
            configuration += record->GetFormattedConfiguration();
        }
    }
    return Bmcp::LengthWordFor(configuration) + configuration;
}
