#pragma once

#include "ui/toolkit/host/IApplicationView.h"
#include "ui/toolkit/host/IStatusArea.h"
#include "ui/toolkit/host/IUIController.h"

class CControlAreas;
class IUIEditModel;

/// Keeps the views of one control, shows one at a time, and passes events and notifications on. Whatever needs an area,
/// a view or the edit model does nothing while there is none.
class CUIController final : public IUIController {
public:
    void SetAreas(CControlAreas* areas) { m_areas = areas; }
    void SetEditModel(IUIEditModel* editModel) { m_editModel = editModel; }
    void SetStateCode(CommunicationStatus state) { m_state = state; }
    /// What the DTM answered to the registration: whether it lent the lock of the data set. The DTM's notifications
    /// of the lock follow it, and a released control holds none.
    void SetDataSetLocked(bool locked);
    int GetSplitterPosition() const { return m_splitterPosition; }
    double GetSplitterProportion() const { return m_splitterProportion; }

    /// Gives a notification of the DTM to the areas, the edit model, the views and the subordinates, in this order.
    void ApplyNotification(NotificationKind kind, const std::wstring& text);
    void DeactivateShownView();
    /// Ends the subordinates and the views, and forgets the areas and the edit model.
    void DestroyAllViews();

    bool HandleEvent(CUIEventBase& event) override;
    bool IsBusy() const override { return m_busy; }
    void ShowHelp(int viewId, int helpContextId) override;

    void LoadLayout(const std::wstring& layoutDescription) override;
    bool AddView(int viewId, std::shared_ptr<IApplicationView> view) override;
    void RemoveView(int viewId) override;
    void RemoveAllViews() override;
    void ShowView(int viewId) override;
    int GetActiveViewId() const override { return m_activeViewId; }
    IApplicationView* GetView(int viewId) const override;
    const ViewMap& GetViewMap() const override { return m_views; }
    void UpdateViewControls(int viewId, const std::wstring& controlData) override;
    void RefreshAllViews() override;
    void RefreshViewState(int viewId) override;
    void SetNotifyAllViews(bool notifyAll) override { m_notifyAllViews = notifyAll; }
    bool IsConfirmViewChange() const override { return m_confirmViewChange; }
    void SetConfirmViewChange(bool confirm) override { m_confirmViewChange = confirm; }
    bool AddSubordinate(int key, std::shared_ptr<ISubordinateWindow> window) override;
    ISubordinateWindow* GetSubordinate(int key) const override;

    HWND GetControllerWindow() const override;
    IActionArea* GetActionArea() const override;
    IIdentificationArea* GetIdentificationArea() const override;
    INavigationArea* GetNavigationArea() const override;
    IStatusArea* GetStatusArea() const override;
    IToolbarArea* GetToolbarArea() const override;
    void SetActionAreaHidden(bool hide) override;
    void SetIdentificationAreaHidden(bool hide) override;
    void SetNavigationHidden(bool hide) override;
    void SetStatusAreaHidden(bool hide) override;
    void SetToolbarHidden(bool hide) override;
    bool IsNavigationHidden() const override;
    void SetSplitterPosition(int pixels) override { m_splitterPosition = pixels; }
    void SetSplitterProportion(double proportion) override { m_splitterProportion = proportion; }

    bool IsEditAllowed() const override;
    bool IsDataSetLocked() const override { return m_dataSetLocked; }
    bool IsPrivateDialogEnabled() const override { return m_privateDialogEnabled; }
    void SetPrivateDialogEnabled(bool enabled) override { m_privateDialogEnabled = enabled; }
    std::wstring GetUserLevel() const override { return m_userLevel; }
    void SetUserLevel(const std::wstring& userLevel) override;
    std::wstring GetProgId() const override { return m_progId; }
    void SetProgId(const std::wstring& progId) override { m_progId = progId; }
    CommunicationStatus GetStateCode() const override { return m_state; }
    ITextResource* GetTextResource() const override { return m_texts; }
    void SetTextResource(ITextResource* texts) override { m_texts = texts; }

    ICustomControlFactory* GetCustomControlFactory() const override { return m_controlFactory; }
    void SetCustomControlFactory(ICustomControlFactory* factory) override { m_controlFactory = factory; }
    ICustomValidatorFactory* GetCustomValidatorFactory() const override { return m_validatorFactory; }
    void SetCustomValidatorFactory(ICustomValidatorFactory* factory) override { m_validatorFactory = factory; }

private:
    void ApplyDtmInfo(const std::wstring& text);
    /// Takes a view off the screen at once; it is deleted when none of its handlers is running any more.
    void DestroyView(std::shared_ptr<IApplicationView> view);
    template <class Area>
    void SetHidden(Area CControlAreas::*area, bool hide);

    CControlAreas* m_areas = nullptr;
    IUIEditModel* m_editModel = nullptr;
    ITextResource* m_texts = nullptr;
    ICustomControlFactory* m_controlFactory = nullptr;
    ICustomValidatorFactory* m_validatorFactory = nullptr;

    ViewMap m_views;
    std::map<int, std::shared_ptr<ISubordinateWindow>> m_subordinates;
    int m_activeViewId = kNoView;

    /// Counts while the proportion is 0; a negative one centres the bar.
    int m_splitterPosition = -1;
    double m_splitterProportion = 0;

    std::wstring m_userLevel;
    std::wstring m_progId;
    CommunicationStatus m_state = CommunicationStatus::Offline;
    bool m_dataSetLocked = false;
    bool m_privateDialogEnabled = false;
    bool m_notifyAllViews = false;
    bool m_confirmViewChange = false;
    bool m_busy = false;
};
