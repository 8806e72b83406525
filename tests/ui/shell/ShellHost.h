#pragma once

#include "platform/com/Bstr.h"
#include "platform/text/Encoding.h"
#include "tests/ui/toolkit/host/FakeDtm.h"
#include "ui/shell/control/FdtActiveXImpl.h"
#include "ui/shell/views/ApplicationViewBase.h"
#include "ui/toolkit/model/EditModelBase.h"

using Log = std::vector<std::string>;

/// The services of a DTM, with the texts and answers that a test gives it.
struct FakeServices : com::Extend<FakeParameterAccess, WithoutDispatch<IDTMBaseServices>> {
    STDMETHODIMP TranslateText(BSTR key, BSTR* text) override;
    STDMETHODIMP GetDTMInfo(BSTR* text) override;
    STDMETHODIMP RegisterActiveXControl(BSTR, BSTR, IUnknown*, VARIANT_BOOL, VARIANT_BOOL* locked) override;
    STDMETHODIMP UnregisterActiveXControl(BSTR, VARIANT_BOOL unlock, VARIANT_BOOL*) override;
    STDMETHODIMP SetEngineeringValue(LONG, ULONG id, BSTR value, BSTR* message) override;
    STDMETHODIMP ManageEditSession(LONG, LONG command, BSTR detail, VARIANT_BOOL* accepted) override;
    STDMETHODIMP WriteParameterToDevice(LONG, BSTR progId, ULONG id, VARIANT_BOOL, VARIANT_BOOL* accepted) override;

    STDMETHODIMP CloseRequest(BSTR) override { return E_NOTIMPL; }
    STDMETHODIMP LockDataSet(VARIANT_BOOL*) override { return E_NOTIMPL; }
    STDMETHODIMP UnlockDataSet(VARIANT_BOOL*) override { return E_NOTIMPL; }
    STDMETHODIMP GetVersionInfo(BSTR*) override { return E_NOTIMPL; }
    STDMETHODIMP GetItem(BSTR, VARIANT*) override { return E_NOTIMPL; }
    STDMETHODIMP SetItem(BSTR, VARIANT, VARIANT_BOOL*) override { return E_NOTIMPL; }

    std::map<std::wstring, std::wstring> texts;
    std::wstring info = L"<DTMInfo name='Name' state='CommunicationSet' userLevel='maintenance'/>";
    std::wstring objection;
    bool grantsLock = true;
    /// As a DTM does while another control of the ProgID is open.
    bool refusesControl = false;
    bool queueIsFull = false;
    Log calls;
};

/// A view with two buttons, which writes down what happens to it.
class LoggingView : public CApplicationViewBase {
public:
    static constexpr int kFirstButton = 1;
    static constexpr int kLastButton = 2;

    LoggingView(int id, Log& log) : m_name(std::to_string(id)), m_log(log) {}
    ~LoggingView() override { Note("deleted"); }

    void Activate() override;
    void Deactivate() override;
    void OnDataNotification(NotificationKind kind, const std::wstring&) override;
    void RefreshControls() override;

    std::function<void()> onClick;

private:
    void OnInitDialog() override;
    bool OnCommand(int, UINT, HWND) override;
    void Note(const std::string& what) { m_log.push_back(m_name + ' ' + what); }

    std::string m_name;
    Log& m_log;
};

/// An edit model with the tree 1(2 3) and a LoggingView for the first two of those.
class LoggingModel : public CEditModelBase2 {
public:
    explicit LoggingModel(Log& log) : m_log(log) {}

    void Start() override;
    bool CanRelease() override { return canRelease; }
    bool OnViewRequest(CViewRequestEvent& event) override;
    bool OnViewChanging(CViewChangingEvent& event) override;
    bool OnAction(CActionEvent& event) override;
    bool OnStatusArea(CStatusAreaEvent& event) override;

    bool canRelease = true;

private:
    Log& m_log;
};

/// The shell in a plain window, with a fake DTM.
class Shell : public testing::Test {
protected:
    void TearDown() override;

    void CreateControlWindow();
    bool Init(std::wstring_view functionCall = L"<FDT xmlns='x-schema:DTMFunctionCallSchema.xml'/>");
    /// Both of these, and forgets what the start has logged.
    void Open();
    Log Take() { return std::exchange(log, {}); }

    Log log;
    com::Ptr<FakeServices> dtm = com::Make<FakeServices>();
    LoggingModel* model = nullptr;
    win::Dialog window;
    CFdtActiveXImpl shell{L"Test.Control", MakeModel()};
    CUIController& controller = shell.Controller();

private:
    std::unique_ptr<IUIEditModel> MakeModel();
};
