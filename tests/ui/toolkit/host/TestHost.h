/*
 * Lets toolkit tests build views from a layout text and inspect the result without the real
 * application around them. The host is both the controller that the toolkit talks to and the
 * factory that creates its view windows, and it keeps the views in one map keyed by view id.
 * Events come in through HandleEvent, where firstHandler has its turn before the model, and the
 * model logs what gets through to it. A test can call Show, pick a control with Find, act on it
 * and read the log with Take.
 */
#pragma once

#include "tests/ui/toolkit/host/TestAreas.h"
#include "tests/ui/toolkit/host/TestViews.h"
#include "ui/toolkit/host/IGenericViewFactory.h"
#include "ui/toolkit/host/IUIController.h"
#include "ui/toolkit/model/EditModelBase.h"

/// An edit model that writes down what reaches it.
class TestModel : public CEditModelBase2 {
public:
    void Start() override {}
    bool UpdateUI(NotificationKind kind, const std::wstring&) override;
    bool OnAction(CActionEvent& event) override;
    bool OnTextDataSet(CTextDataSetEvent& event) override;
    bool OnComboBoxSet(CComboBoxSetEvent& event) override;
    bool OnOptionSet(COptionSetEvent& event) override;
    bool OnBitEnumSet(CBitEnumSetEvent& event) override;

    /// What has happened since the last call.
    std::vector<std::wstring> Take() { return std::exchange(m_log, {}); }

    /// When set, every value is refused with it.
    std::optional<std::wstring> refusal;

private:
    bool Note(CSetEvent& event, const std::wstring& value);

    // Emptied by Take, so entries that a test doesn't fetch turn up in the result of its next
    // call.
    std::vector<std::wstring> m_log;
};

/// Stands in for the shell: a window that shows what a layout description builds.
class TestHost : public IUIController, public IGenericViewFactory {
public:
    explicit TestHost(SIZE size = {900, 700});
    ~TestHost() override;

    bool HandleEvent(CUIEventBase& event) override;
    void LoadLayout(const std::wstring& layoutDescription) override;
    bool AddView(int viewId, std::shared_ptr<IApplicationView> view) override;
    // Leaves m_activeViewId as it is, so GetActiveViewId can still name a view that has been
    // removed.
    void RemoveView(int viewId) override { m_views.erase(viewId); }
    void RemoveAllViews() override { m_views.clear(); }
    // Records the id alone: no window is shown or hidden, and the id isn't looked up in the map.
    void ShowView(int viewId) override { m_activeViewId = viewId; }
    int GetActiveViewId() const override { return m_activeViewId; }
    IApplicationView* GetView(int viewId) const override;
    const ViewMap& GetViewMap() const override { return m_views; }
    void UpdateViewControls(int viewId, const std::wstring& controlData) override;
    void RefreshAllViews() override;

    HWND GetControllerWindow() const override { return frame; }
    // The interface hands out non-const pointers from const getters, which is why the members
    // behind this getter and the next two are mutable.
    INavigationArea* GetNavigationArea() const override { return &navigation; }
    IStatusArea* GetStatusArea() const override { return &statusArea; }
    ITextResource* GetTextResource() const override { return &m_texts; }
    void SetNavigationHidden(bool hide) override { m_navigationHidden = hide; }
    bool IsNavigationHidden() const override { return m_navigationHidden; }
    void SetToolbarHidden(bool hide) override { toolbarHidden = hide; }
    // Asks the model instead of keeping a flag here, so a test changes the permission there.
    bool IsEditAllowed() const override { return model.IsEditAllowed(); }
    bool IsDataSetLocked() const override { return m_locked; }
    // Not an override, so a test has to call it on the host itself. Until then the data set counts
    // as locked, because m_locked starts as true.
    void SetDataSetLocked(bool locked) { m_locked = locked; }
    std::wstring GetUserLevel() const override { return m_userLevel; }
    void SetUserLevel(const std::wstring& userLevel) override { m_userLevel = userLevel; }
    ICustomControlFactory* GetCustomControlFactory() const override { return m_controlFactory; }
    // Stored as a bare pointer, so the factory has to stay alive for as long as the host can hand
    // it out.
    void SetCustomControlFactory(ICustomControlFactory* factory) override { m_controlFactory = factory; }

    std::unique_ptr<IApplicationViewLayout> CreateGenericView(HWND parent) override;
    std::unique_ptr<IApplicationViewLayout> CreateTabbedPage(HWND parent) override { return CreateGenericView(parent); }
    std::unique_ptr<ITabbedApplicationView> CreateTabbedView(HWND parent) override;

    // The toolkit has no use for the rest.
    bool IsBusy() const override { return false; }
    void ShowHelp(int, int) override {}
    void RefreshViewState(int) override {}
    void SetNotifyAllViews(bool) override {}
    bool IsConfirmViewChange() const override { return false; }
    void SetConfirmViewChange(bool) override {}
    // The window is released with the parameter, which agrees with GetSubordinate finding nothing
    // for any id.
    bool AddSubordinate(int, std::shared_ptr<ISubordinateWindow>) override { return false; }
    ISubordinateWindow* GetSubordinate(int) const override { return nullptr; }
    IActionArea* GetActionArea() const override { return nullptr; }
    IIdentificationArea* GetIdentificationArea() const override { return nullptr; }
    IToolbarArea* GetToolbarArea() const override { return nullptr; }
    void SetActionAreaHidden(bool) override {}
    void SetIdentificationAreaHidden(bool) override {}
    void SetStatusAreaHidden(bool) override {}
    void SetSplitterPosition(int) override {}
    void SetSplitterProportion(double) override {}
    bool IsPrivateDialogEnabled() const override { return true; }
    void SetPrivateDialogEnabled(bool) override {}
    std::wstring GetProgId() const override { return {}; }
    void SetProgId(const std::wstring&) override {}
    CommunicationStatus GetStateCode() const override { return CommunicationStatus::Offline; }
    // Ignored: GetTextResource goes on returning m_texts whatever is passed here.
    void SetTextResource(ITextResource*) override {}
    ICustomValidatorFactory* GetCustomValidatorFactory() const override { return nullptr; }
    void SetCustomValidatorFactory(ICustomValidatorFactory*) override {}

    // The default id is that of the view that Show builds, and also the value m_activeViewId
    // starts with.
    TestView& View(int viewId = 1) const;
    /// Builds view 1 from these control elements and these attributes of the view.
    TestView& Show(const std::wstring& controls, const std::wstring& attributes = {});

    template <class Control = IFdtControl>
    Control& Find(int controlId, int viewId = 1) const
    {
        // The cast gives null for a control of another type as well as for a null result of the
        // lookup, so one check covers both. Throwing ends the test at once, where a reference made
        // from null would be undefined behaviour.
        auto* control = dynamic_cast<Control*>(View(viewId).controls.Find(controlId));
        return control ? *control : throw std::out_of_range("no such control");
    }

    // Declared before m_views and therefore destroyed after it, so views still in the map go while
    // this window object exists. The same holds for the model and the two areas below.
    win::Dialog frame;
    mutable TestNavigation navigation;
    mutable TestStatusArea statusArea;
    TestModel model;
    /// Sees each event before the model, and may keep it from there.
    std::function<bool(CUIEventBase&)> firstHandler;
    bool toolbarHidden = false;

private:
    mutable TestTexts m_texts;
    ViewMap m_views;
    int m_activeViewId = 1;
    bool m_navigationHidden = false;
    bool m_locked = true;
    std::wstring m_userLevel = L"maintenance";
    ICustomControlFactory* m_controlFactory = nullptr;
};
