/*
 * Gives layouts real child windows to build into and keeps what the toolkit hands over in public
 * members that a test can read. The shared base answers the calls common to plain and tabbed
 * views, passing those about controls to its control map. For a plain view, the id and the layout
 * manager have to be set before controls are added, because AddControl passes on the values of
 * that moment.
 */
#pragma once

#include "platform/window/Dialog.h"
#include "ui/toolkit/controls/base/ControlMap.h"
#include "ui/toolkit/layout/LayoutManagers.h"

#include <map>

/// The least that a view must do for the toolkit, with all that it was told open to view.
template <class Interface>
class TestViewBase : public Interface, public win::Dialog {
public:
    explicit TestViewBase(HWND parent)
    {
        // The parent's client area is read once, so the parent needs its size before the view is
        // made.
        Create(parent, win::WindowHandle(parent).ClientBox(), WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS);
    }

    int GetViewId() const override { return viewId; }
    void SetViewId(int id) override { viewId = id; }
    HWND GetWindowHandle() const override { return Hwnd(); }
    void SetUIController(IUIController*) override {}
    void SetTextResource(ITextResource*) override {}
    bool IsActive() const override { return IsShown(); }
    void Activate() override { Show(true); }
    void Deactivate() override { Show(false); }
    void OnDataNotification(NotificationKind, const std::wstring&) override {}
    void PassControllerWindow() override {}
    std::optional<POINT> GetScrollOffset() const override { return {}; }
    void SetScrollOffset(POINT) override {}
    void AddToolTip(HWND control, const std::wstring& text) override { tips[control] = text; }
    void RemoveToolTip(HWND control) override { tips.erase(control); }
    void UpdateControls(const std::wstring& controlData) override { controls.UpdateControls(controlData); }
    void RefreshControls() override { controls.RefreshControls(); }
    std::wstring GetListOfControls() const override { return controls.GetListOfControls(viewId); }
    // The argument isn't used. Both getters below return this stored summary, so they show a
    // control's change only after another call.
    void UpdateSummarizedState(int) override { summary = controls.Summarize(viewId); }
    ControlState GetSummarizedState() const override { return summary.state; }
    ViewSummarizedInfo GetSummarizedInfo() const override { return summary; }

    int viewId = 0;
    std::map<HWND, std::wstring> tips;
    ViewSummarizedInfo summary;
    CControlMap controls;
};

class TestView : public TestViewBase<IApplicationViewLayout> {
public:
    using TestViewBase::TestViewBase;
    // Members of this class are destroyed before those of its base. Without this call m_layout
    // would be gone while the controls, which were added with a pointer to it, still existed.
    ~TestView() override { controls.Clear(); }

    ILayoutManager* GetLayoutManager() const override { return m_layout.get(); }
    // Belongs before the first AddControl: a later call destroys the manager whose address earlier
    // controls were added with.
    void SetLayoutManager(std::unique_ptr<ILayoutManager> manager) override { m_layout = std::move(manager); }
    void SetContentSize(SIZE size) override { content = {0, 0, size.cx, size.cy}; }
    void AddControl(std::unique_ptr<IFdtControl> control) override
    {
        controls.Add(std::move(control), m_layout.get(), viewId);
    }

    win::Box content;

private:
    std::unique_ptr<ILayoutManager> m_layout;
};

class TestTabbedView : public TestViewBase<ITabbedApplicationView> {
public:
    using TestViewBase::TestViewBase;

    void AddPage(const std::wstring& label, std::unique_ptr<IApplicationView> page) override
    {
        // Pages stay in the order of the calls, and two with the same label are both kept.
        pages.emplace_back(label, std::move(page));
    }

    std::vector<std::pair<std::wstring, std::unique_ptr<IApplicationView>>> pages;
};
