/*
 * Leads a page through retrieving, loading, saving and clearing, while derived classes supply the
 * chart and the record. The buttons that Offer enables after each step fix the order of use: a
 * filled chart has to be cleared before Retrieve is available again. OnRetrieve starts a polling
 * task that fetches, waits a tick, draws and then idles. The flag m_retrieving tells Idle whether
 * a retrieval is still to be finished.
 */
#include "ui/views/advanced/retrieval/RetrievalView.h"

#include <algorithm>

namespace {

constexpr int kLinePitch = 18;

} // namespace

CRetrievalView::CRetrievalView(CGlobalSupport& support, PageTitle title, const RetrievalControls& controls)
    : CPolledView(support, title), m_controls(controls)
{
}

void CRetrievalView::Activate()
{
    CPolledView::Activate();
    // A retrieval that was under way when the page was left is dropped, since Idle would otherwise
    // take it up again.
    m_retrieving = false;
    ShowProgress(0);
    ShowStatus({});
    ClearChart();
    Offer({m_controls.retrieve, m_controls.clear, m_controls.load});
}

void CRetrievalView::OnClear()
{
    ShowProgress(0);
    ShowStatus({m_controls.clearedKey});
    ClearChart();
    Offer({m_controls.retrieve, m_controls.load});
    StartIdling();
    RestartTimer();
}

void CRetrievalView::ShowProgress(int percent) const
{
    Item<win::ProgressBar>(m_controls.progress).SetPosition(percent);
}

void CRetrievalView::ShowStatus(std::initializer_list<const wchar_t*> keys) const
{
    // One key on a page with four lines fills the first and empties three. Keys beyond the last
    // line are not shown.
    for (auto key = keys.begin(); const int line : m_controls.statusLines) {
        Item(line).SetText(key == keys.end() ? std::wstring() : GetText(*key++));
    }
}

void CRetrievalView::Build()
{
    const int furtherLines = static_cast<int>(m_controls.statusLines.size()) - 1;
    // The first line shares the row of the progress bar, and each further one adds its pitch: four
    // lines need one row and 54 more. The chart gets the height that is left.
    const int statusHeight = UntitledHeight(1) + furtherLines * kLinePitch;
    const win::Box chart = Page::Top(Page::kContent, Page::kContent.height - Theme::kMargin - statusHeight);
    BuildChart(chart);
    BuildStatus(Page::Below(chart));

    const auto bind = [this](const RetrievalControls::Button& button, void (CRetrievalView::*handler)()) {
        return PageButton{button.id, button.textKey, button.tipKey, std::bind_front(handler, this)};
    };
    AddBackButton(m_controls.back, m_controls.backViewId, L"TT_DBV_BUTTON_DIAGNOSTICS");
    AddDashboardButton(m_controls.dashboard);
    AddActionButtons({bind(m_controls.retrieve, &CRetrievalView::OnRetrieve),
                      bind(m_controls.clear, &CRetrievalView::OnClear), bind(m_controls.save, &CRetrievalView::Save),
                      bind(m_controls.load, &CRetrievalView::Load)});
}

void CRetrievalView::BuildStatus(const win::Box& panel)
{
    AddPanel(panel, L"");
    const win::Box row = UntitledRow(panel, 0);
    AddItem({m_controls.progress, win::kind::kProgressBar, Page::Progress(row)});
    win::Box line = Page::BesideProgress(row).Inset(0, (Theme::kFieldHeight - kLinePitch) / 2);
    for (const int id : m_controls.statusLines) {
        AddLabel(line, L"", id);
        line = line.Shifted(0, kLinePitch);
    }
}

void CRetrievalView::Offer(std::initializer_list<RetrievalControls::Button> buttons) const
{
    // Buttons are matched by id, and an empty list disables all four.
    for (const int id : {m_controls.retrieve.id, m_controls.clear.id, m_controls.save.id, m_controls.load.id}) {
        Item(id).Enable(std::ranges::count(buttons, id, &RetrievalControls::Button::id) > 0);
    }
}

void CRetrievalView::OnRetrieve()
{
    // With all buttons disabled, no second retrieval, load or clear can start from them while this
    // one runs.
    Offer({});
    ClearChart();
    BeginRetrieval();
    // The flag is set before the task starts, so that an error during the first fetch already
    // finds it and Idle resumes.
    m_retrieving = true;
    Start(Retrieve());
}

void CRetrievalView::Save()
{
    WithoutPolling([this] { OnSave(); });
}

void CRetrievalView::Load()
{
    WithoutPolling([this] {
        if (OnLoad()) {
            // Save is not offered for a chart that came from a file. If nothing was loaded, the
            // buttons stay as they were.
            Offer({m_controls.clear, m_controls.load});
        }
    });
}

PollTask CRetrievalView::Idle()
{
    // A retrieval that an error cut short goes on once all is read again.
    return m_retrieving ? Retrieve() : CPolledView::Idle();
}

PollTask CRetrievalView::Retrieve()
{
    try {
        co_await Fetch();
        co_await NextTick();
        Draw();
        ShowProgress(kComplete);
        Offer({m_controls.clear, m_controls.save});
    } catch (const std::exception&) {
        // A request that the DTM refuses, or a response that makes no sense, would fail again.
        ShowProgress(0);
        ShowStatus({L"Retrieval Failed"});
        Offer({m_controls.retrieve, m_controls.clear, m_controls.load});
    }
    // Success and refusal both end the retrieval. The flag must fall before Idle is called, which
    // would otherwise start Retrieve over again.
    m_retrieving = false;
    co_await Idle();
}
