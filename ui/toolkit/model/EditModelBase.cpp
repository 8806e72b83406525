#include "ui/toolkit/model/EditModelBase.h"

#include "ui/toolkit/host/IStatusArea.h"
#include "ui/toolkit/host/IUIController.h"
#include "ui/toolkit/utilities/SatelliteCalls.h"

#include <algorithm>

namespace {

SummaryIndicator IndicatorOf(ControlState worst)
{
    switch (worst) {
    case ControlState::Modified:
        return SummaryIndicator::Modified;
    case ControlState::Invalid:
        return SummaryIndicator::Invalid;
    case ControlState::NotAvailable:
        return SummaryIndicator::NotAvailable;
    default:
        return SummaryIndicator::None;
    }
}

} // namespace

void CEditModelBase::Initialize(const EditModelContext& context)
{
    m_controller = context.controller;
    m_texts = context.texts;
    m_invokeId = context.invokeId;
    m_progId = context.progId;
    m_extendedServices = QueryOptional<IDTMServicesEx>(context.dtm);
    m_baseServices = QueryOptional<IDTMBaseServices>(context.dtm);
}

void CEditModelBase::Terminate()
{
    m_extendedServices.Reset();
    m_baseServices.Reset();
}

bool CEditModelBase::IsEditAllowed() const
{
    return m_controller && m_controller->GetUserLevel() != kObserverUserLevel && m_controller->IsDataSetLocked();
}

void CEditModelBase::UpdateSummaryState(int)
{
    IStatusArea* statusArea = m_controller ? m_controller->GetStatusArea() : nullptr;
    if (!statusArea) {
        return;
    }
    ControlState worst = ControlState::Normal;
    for (const auto& [viewId, view] : m_controller->GetViewMap()) {
        if (view) {
            worst = std::max(worst, view->GetSummarizedState());
        }
    }
    statusArea->SetWorstViewState(IndicatorOf(worst));
}
