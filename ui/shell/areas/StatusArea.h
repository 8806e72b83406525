#pragma once

#include "platform/window/Controls.h"
#include "platform/window/StatusBar.h"
#include "ui/shell/areas/IWindowVisibility.h"
#include "ui/toolkit/host/IStatusArea.h"
#include "ui/toolkit/model/IUIEditModel.h"

#include <functional>
#include <span>
#include <string>

namespace xml {
class Document;
}

// What the words of the DTM's state document mean. Case matters.
CommunicationStatus CommunicationStateFromText(std::wstring_view state);
DataSetStatus DataSetStateFromText(std::wstring_view state);
UserRole UserLevelFromText(std::wstring_view level);

/// The status area. It follows the DTM's state notifications by itself.
class CStatusArea final : public win::StatusBar,
                          public IStatusArea,
                          public IInternalUpdateUI,
                          public IWindowVisibility {
public:
    enum Pane {
        kCommunicationPane,
        kActivityPane,
        kSourcePane,
        kDataSetPane,
        kViewStatePane,
        kDirectModePane,
        kDiagnosisPane,
        kUserPane,
        kProgressPane,
        kTextPane,
    };

    /// What a pane shows in one state: the key of an icon and the number of a text.
    struct Look {
        int icon;
        unsigned text;
    };

    void Create(HWND parent);
    void SetUIController(IUIController* controller) { m_controller = controller; }
    void SetTextResource(ITextResource* texts) { m_texts = texts; }
    /// Where the area reads the DTM's whole state document, when a notification tells of a part of it.
    void SetDtmInfoSource(std::function<std::wstring()> read) { m_readDtmInfo = std::move(read); }
    void SetVisible(bool visible) override;
    int GetHeight() const override { return Bounds().height; }
    bool UpdateUI(NotificationKind kind, const std::wstring& text) override;

    void SetStatusText(const std::wstring& text) override { SetPaneText(kTextPane, text); }
    void SetCommunicationState(CommunicationStatus status) override;
    void SetCommunicating(bool communicating) override;
    void SetDataSetState(DataSetStatus status) override;
    void DisableDataSetState() override;
    void SetDataSource(DataSource source) override;
    void SetDiagnosis(Diagnosis diagnosis) override;
    void EnableDiagnosisClick(bool enable) override { m_diagnosisClickEnabled = enable; }
    void SetDirectMode(bool direct) override;
    void SetWorstViewState(SummaryIndicator indicator) override;
    void SetUserLevel(UserRole role) override;

    void SetCommunicatingText(std::wstring_view flag) { SetCommunicating(flag == L"1"); }
    void SetDataSetStateText(std::wstring_view state) { SetDataSetState(DataSetStateFromText(state)); }
    void SetUserLevelText(std::wstring_view level) { SetUserLevel(UserLevelFromText(level)); }
    /// The data-set pane as a state document tells: the data set differs from the device while the DTM holds it
    /// modified, and also when the device was written after the data set was loaded or stored, whatever the state.
    void ShowDataSetOf(const xml::Document& info);

    void ShowProgress(bool show) override { m_progress.Show(show); }
    void SetProgressRange(int low, int high) override { m_progress.Send(PBM_SETRANGE, 0, MAKELPARAM(low, high)); }
    int SetProgressPos(int position) override { return SendToProgress(PBM_SETPOS, position); }
    int AdvanceProgress(int delta) override { return SendToProgress(PBM_DELTAPOS, delta); }
    int SetProgressStep(int step) override { return SendToProgress(PBM_SETSTEP, step); }

private:
    LRESULT OnMessage(const win::Message& message) override;
    win::Reply OnReflected(const win::Message& message) override;

    /// A null look empties the pane. The narrow panes show the text as their tip.
    void ShowLook(Pane pane, const Look* look);
    std::wstring NumberedText(unsigned number) const;
    bool IsDiagnosisClickable() const { return m_diagnosisClickEnabled && m_diagnosis != Diagnosis::None; }
    int SendToProgress(UINT message, int value) const { return static_cast<short>(m_progress.Send(message, value)); }

    IUIController* m_controller = nullptr;
    ITextResource* m_texts = nullptr;
    std::function<std::wstring()> m_readDtmInfo;
    win::WindowHandle m_progress;
    Diagnosis m_diagnosis = Diagnosis::None;
    bool m_diagnosisClickEnabled = true;
    bool m_followsDataSetState = true;
    bool m_activityLit = false;
};
