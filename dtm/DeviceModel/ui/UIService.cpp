/*
 * Joins the layouts of a file to the views and descriptions of the base class. Whether the file
 * loaded decides over both: the constructor either keeps the layouts and the builders or drops
 * them together.
 */
#include "dtm/DeviceModel/ui/UIService.h"

#include "dtm/DeviceModel/memory/Parameters.h"
#include "dtm/foundation/errors/BaseException.h"
#include "dtm/ports/IDTMNotification.h"

CUIService::CUIService(const UIServiceEnvironment& environment, std::wstring_view layoutFile, IDTMNotification* dtm)
    : CUIServiceBase(environment)
{
    try {
        m_layouts.emplace().Load(layoutFile);
    } catch (const CBaseException& failure) {
        LogError(failure.GetMessageText());
        if (dtm) {
            dtm->SignalError(L"Error Loading UI Description! DTM's User Interfaces won't work!");
        }
        // The optional was filled before Load threw, and GetLayoutDescription only tests whether
        // it is filled, so it has to be emptied here.
        m_layouts.reset();
        DestroyBuilders();
    }
}

std::wstring CUIService::GetLayoutDescription(const IUserInfo&, std::wstring_view progId, MemoryKey viewType)
{
    if (!m_layouts) {
        LogError(L"Error in CUIService::GetLayoutDescription - there is no layout builder available");
        return kEmptyLayout;
    }
    // The layouts are the same for every set, but a view type without one is refused here as everywhere.
    m_environment.parameters.GetMemory(viewType);
    return m_layouts->GetLayout(progId);
}

std::wstring CUIService::GetViewLayout(const IUserInfo&, std::wstring_view, MemoryKey, std::uint32_t)
{
    // The base class builds view data from this answer, so a view id finds no controls here.
    return kEmptyLayout;
}
