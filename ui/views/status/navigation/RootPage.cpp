#include "ui/views/status/navigation/RootPage.h"

#include "ui/views/common/hub/DeviceLogo.h"
#include "ui/views/common/polling/PolledView.h"

namespace {

constexpr UINT kPeriod = PollOptions().period;

} // namespace

void CRootPage_MD::Activate()
{
    CPageView::Activate();
    if (Support().TakeRestart()) {
        m_step = Step::Start;
    }
    StartTimer(CPolledView::kTimer, kPeriod);
}

void CRootPage_MD::Deactivate()
{
    StopTimer(CPolledView::kTimer);
    m_step = Step::Done;
    CPageView::Deactivate();
}

void CRootPage_MD::Build()
{
    ShowDeviceLogo(*this);
}

void CRootPage_MD::OnTimer(UINT_PTR id)
{
    if (id != CPolledView::kTimer) {
        return;
    }
    switch (std::exchange(m_step, Step::Done)) {
    case Step::Start:
        if (Support().GetViewType() == ViewType::Online) {
            m_step = Step::Identify;
        }
        break;
    case Step::Identify:
        // Without these answers there is no navigation tree, so a full queue is tried again.
        if (!Support().RequestRead(Param::kHardwareOptions) || !Support().RequestRead(Param::kSerialNumber)) {
            m_step = Step::Identify;
        }
        break;
    case Step::Done:
        StopTimer(id);
        break;
    }
}
