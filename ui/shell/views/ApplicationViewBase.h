/*
 * Holds what a view shares with its controls and its host: the window, the layout manager, the
 * controls and the last summary of their state. Create makes the window, and OnInitDialog then
 * makes the tooltip window. Activate installs a hook that feeds mouse messages to the tooltips,
 * and Deactivate removes it. Changes in the controls' state reach the controller through
 * UpdateSummarizedState, and help requests through OnMessage.
 */
#pragma once

#include "platform/window/Dialog.h"
#include "platform/window/MessageHook.h"
#include "platform/window/ToolTip.h"
#include "ui/toolkit/controls/base/ControlMap.h"
#include "ui/toolkit/host/IApplicationView.h"

/// What every view has: a scrolling dialog, tooltips, help on F1, and the toolkit controls that a layout gave it.
class CApplicationViewBase : public win::ScrollDialog, public IApplicationViewLayout {
public:
    CApplicationViewBase();
    ~CApplicationViewBase() override;

    /// Creates the window, hidden.
    void Create(HWND parent);

    int GetViewId() const override { return m_viewId; }
    void SetViewId(int viewId) override { m_viewId = viewId; }
    HWND GetWindowHandle() const override { return m_window; }
    void SetUIController(IUIController* controller) override { m_controller = controller; }
    void SetTextResource(ITextResource* texts) override { m_texts = texts; }

    bool IsActive() const override { return m_active; }
    /// An override of either calls this one too.
    void Activate() override;
    void Deactivate() override;
    void OnDataNotification(NotificationKind, const std::wstring&) override {}
    void PassControllerWindow() override {}

    std::optional<POINT> GetScrollOffset() const override { return ScrollOffset(); }
    void SetScrollOffset(POINT offset) override { ScrollTo(offset); }
    void SetContentSize(SIZE size) override { SetScrollSize(size); }
    void AddToolTip(HWND control, const std::wstring& text) override { m_toolTip.SetTip(control, text); }
    void RemoveToolTip(HWND control) override { m_toolTip.SetTip(control, {}); }

    ILayoutManager* GetLayoutManager() const override { return m_layoutManager.get(); }
    void SetLayoutManager(std::unique_ptr<ILayoutManager> manager) override;
    using ScrollDialog::AddControl;
    // The control is added with the layout manager and view id held at this moment, so
    // SetLayoutManager and SetViewId come first.
    void AddControl(std::unique_ptr<IFdtControl> control) override;
    void UpdateControls(const std::wstring& controlData) override;
    void RefreshControls() override;
    std::wstring GetListOfControls() const override;

    // The id is ignored: all controls are summarized again, and the controller is told when the
    // resulting state differs from the one held. Without a controller nothing happens, not even to
    // the summary.
    void UpdateSummarizedState(int controlId) override;
    ControlState GetSummarizedState() const override { return m_summary.state; }
    ViewSummarizedInfo GetSummarizedInfo() const override { return m_summary; }

protected:
    /// An override calls this first.
    void OnInitDialog() override;
    // Answers WM_HELP itself, even without a controller, and leaves the rest to ScrollDialog.
    LRESULT OnMessage(const win::Message& message) override;

    IUIController* GetController() const { return m_controller; }
    ITextResource* GetTextResource() const { return m_texts; }

private:
    void RelayToToolTip(const MSG& message) const;

    // Not owned, and null until SetUIController is called, so each use tests it.
    IUIController* m_controller = nullptr;
    ITextResource* m_texts = nullptr;
    int m_viewId = 0;
    bool m_active = false;
    // Replaced when the state changes; a change in its other fields alone does not update it.
    ViewSummarizedInfo m_summary;

    win::ToolTip m_toolTip;
    /// Set while the view is active.
    std::optional<win::MessageHook> m_toolTipRelay;
    // Declared before m_controls and so destroyed after them, as the controls are added with a
    // plain pointer to it.
    std::unique_ptr<ILayoutManager> m_layoutManager;
    CControlMap m_controls;
};
