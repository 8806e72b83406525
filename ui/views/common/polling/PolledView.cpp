#include "ui/views/common/polling/PolledView.h"

#include "platform/com/Guard.h"

#include <algorithm>
#include <iterator>

CPolledView::CPolledView(CGlobalSupport& support, PageTitle title, PollOptions options)
    : CPageView(support, title), m_options(options)
{
}

void CPolledView::Activate()
{
    CPageView::Activate();
    m_freshReadings = false;
    if (!m_options.keepsCountdown) {
        ExpireBanner();
    }
    m_period = m_options.period;
    Start(Begin());
    StartTimer(kTimer, m_period);
}

void CPolledView::Deactivate()
{
    StopTimer(kTimer);
    m_cycle.Stop();
    CPageView::Deactivate();
}

void CPolledView::OnDataNotification(NotificationKind kind, const std::wstring& text)
{
    if (!IsActive()) {
        return;
    }
    m_cycle.OnNotification(kind, text);
    if (kind == NotificationKind::CommunicationError) {
        ExpireBanner();
        m_freshReadings = false;
        OnCommunicationError();
        UpdateInput();
    }
    CPageView::OnDataNotification(kind, text);
}

PollTask CPolledView::ReadTogether(std::vector<Param::Id> requested, Param::Id awaited)
{
    return m_cycle.Read(std::move(requested), awaited);
}

PollTask CPolledView::WriteTogether(std::vector<CPollCycle::Setting> settings, Param::Id written)
{
    return m_cycle.Write(std::move(settings), written);
}

PollTask CPolledView::RefreshBanner()
{
    co_await ReadTogether(m_banner.StatusParameters(), CStatusBanner::kLastParameter);
    m_banner.UpdateStatusTexts();
    m_banner.UpdateModeLeds();
}

PollTask CPolledView::IdleTick()
{
    if (CountDownToBanner()) {
        co_await RefreshBanner();
    } else {
        co_await Turn();
    }
}

PollTask CPolledView::IdleUntilBanner()
{
    while (!CountDownToBanner()) {
        co_await Turn();
    }
    co_await RefreshBanner();
}

bool CPolledView::CountDownToBanner()
{
    if (--m_bannerCountdown > 0) {
        return false;
    }
    PostponeBanner();
    return true;
}

void CPolledView::WithoutPolling(const std::function<void()>& action)
{
    StopTimer(kTimer);
    Start({});
    com::Guard(action);
    if (IsActive()) {
        ExpireBanner();
        Start(Idle());
        RestartTimer();
    }
}

void CPolledView::ReadingsCame()
{
    m_freshReadings = true;
    UpdateInput();
}

void CPolledView::AddDashboardButton(int id)
{
    AddNavigationButton(id, ViewId::kDashboard, L"NavNode_DASHBOARD", L"IDC_BACK_DASHBOARDTIP");
}

PollTask CPolledView::Idle()
{
    for (;;) {
        co_await IdleTick();
    }
}

bool CPolledView::OnRetryDeclined()
{
    if (m_options.declined == PollOptions::Declined::LeaveForRoot) {
        NavigateTo(ViewId::kRoot);
        return false;
    }
    return true;
}

void CPolledView::OnTimer(UINT_PTR id)
{
    if (id != kTimer || !IsActive()) {
        return;
    }
    // The timer rests during the tick, which may open a dialog.
    StopTimer(kTimer);
    com::Guard([&] { m_cycle.OnTick(); });
    if (IsActive()) {
        StartTimer(kTimer, m_period);
    }
}

std::vector<std::wstring> CPolledView::GetArrayValues(Param::Id id) const
{
    const auto& elements = Support().Describe<CFFValueArrayParameterDescriptor>(id).GetArrayElements();
    std::vector<std::wstring> values;
    values.reserve(elements.size());
    std::ranges::transform(elements, std::back_inserter(values), &ValueArrayItem::value);
    return values;
}

void CPolledView::CheckConnection()
{
    Support().ManageEditSession(SessionCommand::Retry);
}

void CPolledView::AskToRetry()
{
    Support().SetItem(L"CommunicationErrorDialog", GetText(L"DTMCOMMERR") + L"\n\n" + GetText(L"DTMCOMMRETRY"));
}

void CPolledView::ReportInterruption()
{
    Support().SetItem(L"CommunicationErrorNotification");
}
