/*
 * Stands in for the DTM, the views and the edit model around a real shell, and records what the
 * shell does with them. The shell asks the model for a view, the model makes a LoggingView with
 * the shared log, and that view notes its own life there. Calls to the DTM go into a separate
 * list, and a test steers the answers through plain fields. A window and a successful Init are
 * both needed before the first view appears.
 */
#include "tests/ui/shell/ShellHost.h"

#include "platform/com/Variant.h"
#include "ui/toolkit/model/UIEvents.h"

STDMETHODIMP FakeServices::TranslateText(BSTR key, BSTR* text)
{
    // A missing key comes back marked: "Unknown" gives "##Unknown", still with S_OK.
    const auto found = texts.find(com::Text(key));
    *text = com::Bstr(found == texts.end() ? L"##" + com::Text(key) : found->second).Detach();
    return S_OK;
}

STDMETHODIMP FakeServices::GetDTMInfo(BSTR* text)
{
    *text = com::Bstr(info).Detach();
    return S_OK;
}

STDMETHODIMP FakeServices::RegisterActiveXControl(BSTR, BSTR, IUnknown*, VARIANT_BOOL, VARIANT_BOOL* locked)
{
    // Noted before the decision, so a refused registration shows in the list too.
    calls.push_back("register");
    if (refusesControl) {
        *locked = VARIANT_FALSE;
        return HRESULT_FROM_WIN32(ERROR_ALREADY_EXISTS);
    }
    *locked = com::ToVariantBool(grantsLock);
    return S_OK;
}

STDMETHODIMP FakeServices::UnregisterActiveXControl(BSTR, VARIANT_BOOL unlock, VARIANT_BOOL*)
{
    calls.push_back(unlock ? "unregister and unlock" : "unregister");
    return S_OK;
}

STDMETHODIMP FakeServices::SetEngineeringValue(LONG, ULONG id, BSTR value, BSTR* message)
{
    calls.push_back("set " + std::to_string(id) + ' ' + text::ToUtf8(com::View(value)));
    *message = com::Bstr(objection).Detach();
    return S_OK;
}

STDMETHODIMP FakeServices::ManageEditSession(LONG, LONG command, BSTR detail, VARIANT_BOOL* accepted)
{
    calls.push_back("command " + std::to_string(command) + ' ' + text::ToUtf8(com::View(detail)));
    *accepted = com::ToVariantBool(!queueIsFull);
    // A full queue is told through the out parameter alone; the call itself still succeeds.
    return S_OK;
}

STDMETHODIMP FakeServices::WriteParameterToDevice(LONG, BSTR progId, ULONG id, VARIANT_BOOL, VARIANT_BOOL* accepted)
{
    calls.push_back("write " + std::to_string(id) + " by " + text::ToUtf8(com::View(progId)));
    *accepted = com::ToVariantBool(!queueIsFull);
    return S_OK;
}

void LoggingView::Activate()
{
    CApplicationViewBase::Activate();
    Note("activated");
}

void LoggingView::Deactivate()
{
    Note("deactivated");
    CApplicationViewBase::Deactivate();
}

void LoggingView::OnDataNotification(NotificationKind kind, const std::wstring&)
{
    Note("heard " + std::to_string(ToWire(kind)));
}

void LoggingView::RefreshControls()
{
    CApplicationViewBase::RefreshControls();
    Note("refreshed");
}

void LoggingView::OnInitDialog()
{
    CApplicationViewBase::OnInitDialog();
    AddControl({kFirstButton, win::kind::kButton, {0, 0, 50, 20}});
    AddControl({kLastButton, win::kind::kButton, {0, 30, 50, 20}});
}

bool LoggingView::OnCommand(int, UINT, HWND)
{
    onClick();
    // The handler may have removed this view, so the note tells whether its window is still there.
    // It reads members, so the object must be alive as well.
    Note(Exists() ? "went on" : "lost its window");
    return true;
}

void LoggingModel::Start()
{
    INavigationArea& tree = *GetController()->GetNavigationArea();
    const HTREEITEM root = tree.InsertEntry(1, L"One", TVI_ROOT, TVI_LAST).item;
    tree.InsertEntry(2, L"Two", root, TVI_LAST);
    tree.InsertEntry(3, L"Three", root, TVI_LAST);
}

bool LoggingModel::OnViewRequest(CViewRequestEvent& event)
{
    // The tree also offers entry 3, which thus stands for an entry without a view.
    if (event.GetViewId() > 2) {
        return false;
    }
    const auto view = std::make_shared<LoggingView>(event.GetViewId(), m_log);
    view->Create(GetController()->GetControllerWindow());
    return GetController()->AddView(event.GetViewId(), view);
}

bool LoggingModel::OnViewChanging(CViewChangingEvent& event)
{
    // Refuses each change it is asked about. Returning true only says that the event was handled.
    event.SetAllowed(false);
    return true;
}

bool LoggingModel::OnAction(CActionEvent& event)
{
    m_log.push_back("action " + std::to_string(event.GetActionId()) + " state " +
                    std::to_string(static_cast<int>(event.GetState())));
    return true;
}

bool LoggingModel::OnStatusArea(CStatusAreaEvent& event)
{
    m_log.push_back("pane " + std::to_string(event.GetItemId()) + " state " + std::to_string(event.GetState()));
    return true;
}

void Shell::TearDown()
{
    // A test that never made a window has nothing to take down.
    if (window.Exists()) {
        shell.OnDestroy();
    }
}

void Shell::CreateControlWindow()
{
    window.Create(nullptr, {0, 0, 800, 600}, WS_POPUP | WS_VISIBLE);
    shell.OnInitDialog(window);
}

bool Shell::Init(std::wstring_view functionCall)
{
    return shell.InitControl(nullptr, L"Invoke", std::wstring(functionCall), dtm->Unknown());
}

void Shell::Open()
{
    CreateControlWindow();
    // A failed assertion leaves only this function, and the test itself runs on.
    ASSERT_TRUE(Init());
    // Drops "1 activated" from the log, but "register" stays in the calls of the DTM.
    log.clear();
}

std::unique_ptr<IUIEditModel> Shell::MakeModel()
{
    auto made = std::make_unique<LoggingModel>(log);
    // Runs while the member shell is being initialised. The log and the model pointer are declared
    // before it: declared later, the pointer would be reset to null after this line. The shell
    // owns the model, and the fixture only borrows it.
    model = made.get();
    return made;
}
