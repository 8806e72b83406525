#include "ui/views/common/polling/PolledView.h"

#include "platform/com/AutoFlag.h"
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
    Support().SetWriteGate(this);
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
    if (Support().WriteGate() == this) {
        Support().SetWriteGate(nullptr);
    }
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
    } else if (kind == NotificationKind::DownloadStatus) {
        // A download, whole or cut off, has set the actuator up anew: all that the view read is stale, as after a
        // communication error, and it reads it again as it does once the user has chosen to retry.
        ExpireBanner();
        Start(Resume());
    } else if (kind == NotificationKind::WriteDropped) {
        // The id, and the name of the window that asked for the write, if it asked by name.
        const std::size_t space = text.find(L' ');
        if (const auto id = text::TryParseInteger<Param::Id>(text.substr(0, space))) {
            OnWriteDropped(*id);
            if (space != std::wstring::npos && IsOwnWriter(std::wstring_view(text).substr(space + 1))) {
                OnOwnWriteDropped(*id);
            }
        }
    }
    CPageView::OnDataNotification(kind, text);
}

bool CPolledView::IsOwnWriter(std::wstring_view writer) const
{
    return !Support().Requester().empty() && writer == Support().Requester();
}

PollTask CPolledView::ReadTogether(std::vector<Param::Id> requested, Param::Id awaited)
{
    return m_cycle.Read(std::move(requested), awaited);
}

PollTask CPolledView::WriteTogether(std::vector<CPollCycle::Setting> settings, Param::Id written)
{
    return m_cycle.Write(std::move(settings), written);
}

PollTask CPolledView::ReadAndWrite(Param::Id id, std::function<std::wstring()> compose)
{
    co_await Read(id);
    co_await Write(id, compose());
}

PollTask CPolledView::ReadAndWrite(Param::Id record, std::function<bool()> set)
{
    co_await Read(record);
    if (set()) {
        co_await Write(record);
    }
}

PollTask CPolledView::ReadAndWriteTogether(Param::Id record, Param::Id awaited,
                                           std::function<std::vector<CPollCycle::Setting>()> compose)
{
    co_await Read(record, awaited);
    co_await WriteTogether(compose(), record);
}

PollTask CPolledView::WriteForReading(Param::Id id, std::wstring value)
{
    return m_cycle.Write(id, std::move(value), WriteKind::Reading);
}

PollTask CPolledView::WriteByNameForReading(Param::Id id, std::wstring value)
{
    return m_cycle.Write(id, std::move(value), WriteKind::ReadingByName);
}

PollTask CPolledView::WriteTogetherForReading(std::vector<CPollCycle::Setting> settings, Param::Id written)
{
    return m_cycle.Write(std::move(settings), written, WriteKind::Reading);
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
        StartIdling();
        RestartTimer();
    }
}

void CPolledView::AddDashboardButton(int id)
{
    AddNavigationButton(id, ViewId::kDashboard, L"NavNode_DASHBOARD", L"IDC_BACK_DASHBOARDTIP");
}

PollTask CPolledView::Begin()
{
    // Stale from here on, not only from the tick on which the reads start: nothing may be written in between.
    SetFreshReadings(false);
    return ReadAllAndIdle();
}

PollTask CPolledView::ReadAllAndIdle()
{
    co_await ReadAll();
    SetFreshReadings(true);
    co_await Idle();
}

bool CPolledView::QueueWrite(const std::vector<WriteSetting>& settings, Param::Id written, WriteKind kind)
{
    // The gate sits in the parameter set, which every write passes, and asks `AdmitsWrites`.
    const auto queue = [&] {
        for (const WriteSetting& setting : settings) {
            if (!Support().SetValue(setting.id, setting.value)) {
                throw std::runtime_error("The value was refused");
            }
        }
        if (kind != WriteKind::ReadingByName) {
            return Support().RequestWrite(written);
        }
        Support().RequestWriteByName(written);
        return true;
    };
    if (kind == WriteKind::Input) {
        return queue();
    }
    const com::CAutoFlag reading(m_writingForReading);
    return queue();
}

void CPolledView::SetFreshReadings(bool fresh)
{
    m_freshReadings = fresh;
    UpdateInput();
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
