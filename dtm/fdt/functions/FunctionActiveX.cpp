#include "dtm/fdt/functions/FunctionActiveX.h"

#include "dtm/ports/IDTMNotification.h"
#include "dtm/ports/IUIManager.h"

CFunctionActiveX::CFunctionActiveX(long id, std::wstring_view progId, IUIManager& uiManager)
    : CFunctionBase(id), m_progId(progId), m_uiManager(uiManager)
{
}

bool CFunctionActiveX::IsAvailable(OperationPhase phase) const
{
    return CFunctionBase::IsAvailable(phase) && !m_uiManager.IsControlRegistered(m_progId, GetId());
}

void CFunctionActiveX::Execute(std::wstring_view invokeId, IDTMNotification* notification)
{
    const bool opened = m_uiManager.RequestOpenControl(GetId());
    if (notification) {
        notification->SignalFunctionFinished(invokeId, opened);
    }
}
