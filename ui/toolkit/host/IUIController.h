#pragma once

#include "ui/toolkit/host/IApplicationView.h"

#include <map>
#include <memory>
#include <string>

class CUIEventBase;
class IActionArea;
class ICustomControlFactory;
class ICustomValidatorFactory;
class IIdentificationArea;
class INavigationArea;
class IStatusArea;
class ISubordinateWindow;
class IToolbarArea;
enum class CommunicationStatus;

/// The user level that may look at everything and change nothing.
inline constexpr wchar_t kObserverUserLevel[] = L"observer";
/// The user level that may work the actuator, but not configure it.
inline constexpr wchar_t kOperatorUserLevel[] = L"operator";

/// The hub of one user interface: controls, views, areas and the edit model reach each other through it.
class IUIController {
public:
    /// Shared, so that a view which is removed under one of its own handlers lives until that handler returns.
    using ViewMap = std::map<int, std::shared_ptr<IApplicationView>>;

    virtual ~IUIController() = default;

    /// Hands the event to the edit model; false when there is none or it does not handle the event.
    virtual bool HandleEvent(CUIEventBase& event) = 0;
    /// True while HandleEvent runs.
    virtual bool IsBusy() const = 0;
    virtual void ShowHelp(int viewId, int helpContextId) = 0;

    virtual void LoadLayout(const std::wstring& layoutDescription) = 0;
    /// False when the id is taken: the registered view stays.
    virtual bool AddView(int viewId, std::shared_ptr<IApplicationView> view) = 0;
    virtual void RemoveView(int viewId) = 0;
    virtual void RemoveAllViews() = 0;
    virtual void ShowView(int viewId) = 0;
    virtual int GetActiveViewId() const = 0;
    virtual IApplicationView* GetView(int viewId) const = 0;
    virtual const ViewMap& GetViewMap() const = 0;
    virtual void UpdateViewControls(int viewId, const std::wstring& controlData) = 0;
    virtual void RefreshAllViews() = 0;
    /// Called by a view whose summarized state has changed.
    virtual void RefreshViewState(int viewId) = 0;
    virtual void SetNotifyAllViews(bool notifyAll) = 0;
    virtual bool IsConfirmViewChange() const = 0;
    virtual void SetConfirmViewChange(bool confirm) = 0;

    virtual bool AddSubordinate(int key, std::shared_ptr<ISubordinateWindow> window) = 0;
    virtual ISubordinateWindow* GetSubordinate(int key) const = 0;

    /// The parent of the views' windows.
    virtual HWND GetControllerWindow() const = 0;
    virtual IActionArea* GetActionArea() const = 0;
    virtual IIdentificationArea* GetIdentificationArea() const = 0;
    virtual INavigationArea* GetNavigationArea() const = 0;
    virtual IStatusArea* GetStatusArea() const = 0;
    virtual IToolbarArea* GetToolbarArea() const = 0;
    virtual void SetActionAreaHidden(bool hide) = 0;
    virtual void SetIdentificationAreaHidden(bool hide) = 0;
    virtual void SetNavigationHidden(bool hide) = 0;
    virtual void SetStatusAreaHidden(bool hide) = 0;
    virtual void SetToolbarHidden(bool hide) = 0;
    virtual bool IsNavigationHidden() const = 0;
    virtual void SetSplitterPosition(int pixels) = 0;
    virtual void SetSplitterProportion(double proportion) = 0;

    /// The edit model's answer; true when there is no edit model.
    virtual bool IsEditAllowed() const = 0;
    /// Whether the DTM lets the user interfaces change the data set, without which nothing may be edited: what the DTM
    /// answered to the registration, then what its last DTMInfo notification with isDataSetLocked said.
    virtual bool IsDataSetLocked() const = 0;
    virtual bool IsPrivateDialogEnabled() const = 0;
    virtual void SetPrivateDialogEnabled(bool enabled) = 0;
    virtual std::wstring GetUserLevel() const = 0;
    virtual void SetUserLevel(const std::wstring& userLevel) = 0;
    virtual std::wstring GetProgId() const = 0;
    virtual void SetProgId(const std::wstring& progId) = 0;
    virtual CommunicationStatus GetStateCode() const = 0;

    virtual ITextResource* GetTextResource() const = 0;
    virtual void SetTextResource(ITextResource* texts) = 0;
    virtual ICustomControlFactory* GetCustomControlFactory() const = 0;
    virtual void SetCustomControlFactory(ICustomControlFactory* factory) = 0;
    virtual ICustomValidatorFactory* GetCustomValidatorFactory() const = 0;
    virtual void SetCustomValidatorFactory(ICustomValidatorFactory* factory) = 0;
};
