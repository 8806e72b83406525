/*
 * Keeps a list of parameter ids and describes them as an XML document on request. A change of the
 * list only sends a notification without data; the document is built anew from the online set at
 * each call.
 */
#include "dtm/DeviceModel/ui/ObserveService.h"

#include "dtm/DeviceModel/memory/Parameters.h"
#include "dtm/DeviceModel/parameters/ParameterBase.h"
#include "dtm/foundation/text/LanguageSupport.h"
#include "dtm/foundation/xml/XMLLoader.h"
#include "dtm/ports/IUIManager.h"

#include <algorithm>

void CObserveService::AddObservedParameter(ParameterId id)
{
    // An id is kept once and in the order of adding, so a second add changes nothing and notifies
    // nobody.
    if (std::ranges::find(m_observed, id) == m_observed.end()) {
        m_observed.push_back(id);
        m_uiManager.NotifyAllControls(NotificationKind::ObservedChanged, {});
    }
}

void CObserveService::RemoveObservedParameter(ParameterId id)
{
    if (std::erase(m_observed, id) != 0) {
        m_uiManager.NotifyAllControls(NotificationKind::ObservedChanged, {});
    }
}

std::wstring CObserveService::GetObserveUIParams() const
{
    try {
        const xml::Document document = LoadXml(L"<ObserveUIParams/>", kValidate);
        // The sets' lock is held for the whole loop, since the pointers to the parameters are used
        // until their element is written.
        const CAutoLock lock(m_parameters.GetLock());
        for (const ParameterId id : m_observed) {
            // An id that the online set does not know stays in the list but gets no element.
            if (const CParameterBase* parameter = m_parameters.GetMemory(kOnlineMemory).GetParameter(id)) {
                document.Root().AddElement(L"Parameter", {{L"parameterID", id},
                                                          {L"name", parameter->GetName()},
                                                          {L"label", GetLanguageText(parameter->GetLabel())},
                                                          {L"unit", parameter->GetUnit()}});
            }
        }
        return document.Xml();
    } catch (...) {
        return {};
    }
}
