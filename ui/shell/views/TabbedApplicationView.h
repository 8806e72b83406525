/*
 * Joins a dialog, a tab control that fills it and the view interface that the host talks to. The
 * tab control holds the pages and reports a change of tab back through ITabChangedHandler, which
 * is inherited privately because it concerns m_tabs alone. The view keeps no summary of its own
 * but works it out from the pages on each request.
 */
#pragma once

#include "platform/window/Dialog.h"
#include "ui/shell/views/TabbedControl.h"

/// A view that shows pages behind tabs, and passes what it is told to the page in front.
class CGenericTabbedApplicationView final : public win::Dialog,
                                            public ITabbedApplicationView,
                                            private ITabChangedHandler {
public:
    CGenericTabbedApplicationView();

    void AddPage(const std::wstring& label, std::unique_ptr<IApplicationView> page) override;

    int GetViewId() const override { return m_viewId; }
    void SetViewId(int viewId) override { m_viewId = viewId; }
    HWND GetWindowHandle() const override { return m_window; }
    // The controller is kept for this view's own use and is not handed to the pages, which need
    // theirs set separately.
    void SetUIController(IUIController* controller) override { m_controller = controller; }

    bool IsActive() const override { return m_active; }
    void Activate() override;
    void Deactivate() override;
    void OnDataNotification(NotificationKind kind, const std::wstring& text) override;
    void UpdateControls(const std::wstring& controlData) override;
    void RefreshControls() override;
    /// Empty without pages.
    std::wstring GetListOfControls() const override;
    // Goes through all pages each time, so a caller that needs the details as well does better to
    // call GetSummarizedInfo once.
    ControlState GetSummarizedState() const override { return GetSummarizedInfo().state; }
    ViewSummarizedInfo GetSummarizedInfo() const override;

    // Texts, scrolling, tips and controls are the pages' own.
    void SetTextResource(ITextResource*) override {}
    void PassControllerWindow() override {}
    std::optional<POINT> GetScrollOffset() const override { return std::nullopt; }
    void SetScrollOffset(POINT) override {}
    void AddToolTip(HWND, const std::wstring&) override {}
    void RemoveToolTip(HWND) override {}
    // Nothing is stored that could go stale, so there is nothing to update here.
    void UpdateSummarizedState(int) override {}

private:
    void OnInitDialog() override { m_tabs.Create(m_window); }
    void OnSize() override { m_tabs.Move(ClientBox()); }
    LRESULT OnMessage(const win::Message& message) override;
    void OnTabChanged(IApplicationView* newPage, IApplicationView* oldPage) override;

    // Not owned; null until set, in which case help and activation events are not sent.
    IUIController* m_controller = nullptr;
    int m_viewId = 0;
    bool m_active = false;
    // Declared last and so destroyed first, while the members that OnTabChanged uses still exist.
    CTabbedControl m_tabs{*this};
};
