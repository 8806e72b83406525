#pragma once

#include "interfaces/Protocol.h"
#include "ui/toolkit/host/ControlState.h"

#include <memory>
#include <optional>
#include <string>

#include <windows.h>

class IFdtControl;
class ILayoutManager;
class ITextResource;
class IUIController;

/// Stands where a view id is asked for and there is no view.
constexpr int kNoView = -1;

/// The worst state among the controls of a view, and the tag of the control that has it.
struct ViewSummarizedInfo {
    ControlState state = ControlState::Normal;
    int viewId = 0;
    std::wstring text;
};

/// One page of the application area. Deleting a view destroys its window.
class IApplicationView {
public:
    virtual ~IApplicationView() = default;

    virtual int GetViewId() const = 0;
    virtual void SetViewId(int viewId) = 0;
    virtual HWND GetWindowHandle() const = 0;
    virtual void SetUIController(IUIController* controller) = 0;
    virtual void SetTextResource(ITextResource* texts) = 0;

    virtual bool IsActive() const = 0;
    virtual void Activate() = 0;
    virtual void Deactivate() = 0;
    virtual void OnDataNotification(NotificationKind kind, const std::wstring& text) = 0;
    /// Called just before the view's window is destroyed.
    virtual void PassControllerWindow() = 0;

    /// Nothing for a view that does not scroll.
    virtual std::optional<POINT> GetScrollOffset() const = 0;
    virtual void SetScrollOffset(POINT offset) = 0;

    virtual void AddToolTip(HWND control, const std::wstring& text) = 0;
    virtual void RemoveToolTip(HWND control) = 0;

    /// Hands each control the ControlData element of the document that carries its tag.
    virtual void UpdateControls(const std::wstring& controlData) = 0;
    /// Lets each control decide anew whether it can be edited.
    virtual void RefreshControls() = 0;
    virtual std::wstring GetListOfControls() const = 0;

    /// Called by a control whose state has changed.
    virtual void UpdateSummarizedState(int controlId) = 0;
    virtual ControlState GetSummarizedState() const = 0;
    virtual ViewSummarizedInfo GetSummarizedInfo() const = 0;
};

/// A view that owns toolkit controls and the manager that places them. It reflects its children's notifications.
class IApplicationViewLayout : public IApplicationView {
public:
    virtual ILayoutManager* GetLayoutManager() const = 0;
    virtual void SetLayoutManager(std::unique_ptr<ILayoutManager> manager) = 0;
    /// Scrolls to the origin and makes `size` the scrollable area.
    virtual void SetContentSize(SIZE size) = 0;
    /// A control whose id is taken is destroyed; see CControlMap::Add.
    virtual void AddControl(std::unique_ptr<IFdtControl> control) = 0;
};

/// A view that shows other views behind tabs.
class ITabbedApplicationView : public IApplicationView {
public:
    virtual void AddPage(const std::wstring& label, std::unique_ptr<IApplicationView> page) = 0;
};
