#include "ui/views/config/ConfigView.h"

#include <algorithm>

CConfigView::CConfigView(CGlobalSupport& support, PageTitle title, const ConfigButtons& buttons, PollOptions options)
    : CPolledView(support, title, options), m_buttons(buttons)
{
}

void CConfigView::Activate()
{
    CPolledView::Activate();
    DiscardChanges();
}

void CConfigView::OnApply()
{
    BeginApplying();
    ExpireBanner();
    Start(WriteAndVerify());
}

PollTask CConfigView::ReadRecord(Param::Id record)
{
    if (IsDue(record)) {
        co_await Read(record);
        LoadRecord(record);
    } else {
        co_await Turn();
    }
}

void CConfigView::LoadRecord(Param::Id record) const
{
    for (const auto& field : m_fields.All()) {
        if (field->Row().record != record) {
            continue;
        }
        field->Load();
        // After Apply a marker tells what was not taken. Otherwise it would pass the loaded value off as the user's.
        if (!m_applying) {
            field->Unmark();
        }
    }
}

PollTask CConfigView::WriteRecord(Param::Id record)
{
    if (!m_fields.HasChanges(record)) {
        co_await Turn();
        co_return;
    }
    // The cells that the user has not changed go back as the actuator holds them now: another master may have
    // written them since the view read them.
    co_await ReadAndWrite(record, [this, record] {
        if (!m_fields.SetRecord(record)) {
            return false;
        }
        m_written.push_back(record);
        return true;
    });
}

void CConfigView::ApplyField(Param::Id parameter)
{
    if (m_fields.Of(parameter).Apply()) {
        m_written.push_back(parameter);
    }
}

void CConfigView::BeginApplying()
{
    m_applying = true;
    m_written.clear();
    SetBusy(true);
}

bool CConfigView::IsDue(Param::Id record) const
{
    return !m_applying || std::ranges::count(m_written, record) > 0;
}

PollTask CConfigView::Refresh()
{
    co_await ReadSettings();
    EndApplying();
    SetBusy(!HasSettings());
}

void CConfigView::SetBusy(bool busy)
{
    m_busy = busy;
    UpdateInput();
}

void CConfigView::Build()
{
    BuildPanels();
    AddBackButton(m_buttons.back, ViewId::kConfiguration, L"TT_DBV_BUTTON_CONFIGURATION");
    AddDashboardButton(m_buttons.dashboard);
    AddActionButtons({
        {m_buttons.retrieve, m_buttons.retrieveKey, L"IDC_BUTTON_RETRIEVETIP", [this] { OnRetrieve(); }},
        {m_buttons.apply, m_buttons.applyKey, L"ApplyAllTip", [this] { OnApply(); }},
    });
}

PollTask CConfigView::ReadAll()
{
    // An Apply that an error cut short is over: every record is read again, not only those it wrote.
    EndApplying();
    return ReadAll(Occasion::Activation);
}

PollTask CConfigView::ReadAll(Occasion occasion)
{
    // A read that is under way would replace what Apply sets before it is written.
    SetBusy(true);
    co_await ReadContext(occasion);
    co_await Refresh();
}

PollTask CConfigView::WriteAndVerify()
{
    co_await WriteSettings();
    co_await Refresh();
}

void CConfigView::OnRetrieve()
{
    DiscardChanges();
    ExpireBanner();
    Start(ReadAll(Occasion::Retrieval));
}

void CConfigView::DiscardChanges()
{
    EndApplying();
    SetBusy(true);
    m_fields.Unmark();
}

void CConfigView::UpdateInput()
{
    // From a communication error the buttons rest until all is read again, not only from the tick that starts that.
    const bool ready = !m_busy && HasFreshReadings();
    Item(m_buttons.retrieve).Enable(ready);
    Item(m_buttons.apply).Enable(ready && m_fields.AreValid());
}
