#include "ui/views/config/ConfigView.h"

#include "platform/text/Numbers.h"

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
        if (m_dropped.contains(field.get())) {
            field->Reload();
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
        std::vector<CField*> taken = m_fields.SetRecord(record);
        if (taken.empty()) {
            return false;
        }
        NotePassedOn(record, std::move(taken));
        return true;
    });
}

void CConfigView::ApplyField(Param::Id parameter)
{
    if (CField& field = m_fields.Of(parameter); field.Apply()) {
        NotePassedOn(parameter, {&field});
    }
}

void CConfigView::NotePassedOn(Param::Id written, std::vector<CField*> fields)
{
    for (CField* field : fields) {
        m_dropped.erase(field);
    }
    m_written.insert_or_assign(written, std::move(fields));
}

void CConfigView::BeginApplying()
{
    m_applying = true;
    m_written.clear();
    SetBusy(true);
}

bool CConfigView::IsDue(Param::Id record) const
{
    return !m_applying || m_written.contains(record);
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
    // An Apply that an error cut short is over: every record is read again, not only those it wrote. The news of the
    // writes that the error took has come by now, ahead of the user's answer.
    EndApplying();
    m_written.clear();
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

void CConfigView::OnDataNotification(NotificationKind kind, const std::wstring& text)
{
    // The write has run, and a drop that is announced after it is another window's.
    if (kind == NotificationKind::ValueWritten) {
        if (const auto id = text::TryParseInteger<Param::Id>(text.substr(0, text.find(L' ')))) {
            ForgetPassedOn(*id);
        }
    }
    CPolledView::OnDataNotification(kind, text);
}

void CConfigView::OnWriteDropped(Param::Id id)
{
    // The device was not sent what the user entered, which stays the user's change: the reads after the error show it
    // over what they read, and the next Apply writes it.
    if (const auto written = m_written.find(id); written != m_written.end()) {
        for (CField* field : written->second) {
            field->Remark();
            m_dropped.insert(field);
        }
    }
    ForgetPassedOn(id);
}

void CConfigView::ForgetPassedOn(Param::Id id)
{
    if (const auto written = m_written.find(id); written != m_written.end()) {
        written->second.clear();
    }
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
    m_dropped.clear();
    m_fields.Unmark();
}

void CConfigView::UpdateInput()
{
    // From a communication error the buttons rest until all is read again, not only from the tick that starts that.
    const bool ready = !m_busy && HasFreshReadings();
    Item(m_buttons.retrieve).Enable(ready);
    Item(m_buttons.apply).Enable(ready && m_fields.AreValid());
}
