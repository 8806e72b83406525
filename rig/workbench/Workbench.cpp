/*
 * Shows one function of the DTM in a window with a menu while the simulated actuator runs behind
 * it. Run pumps messages until WM_CLOSE posts the quit message. Menu commands go through OnCommand
 * to Execute, and their failures end in a message box. A timer drives the rest: it advances the
 * actuator, puts events from the frame's journal into the title bar, drops a function that has
 * closed and selects the wanted view. Dialogs of the DTM arrive in ShowMessage, which is the
 * frame's handler for as long as the window lives.
 */
#include "rig/workbench/Workbench.h"

#include "platform/text/Encoding.h"
#include "platform/window/FileDialog.h"
#include "rig/engineer/Engineer.h"

#include <fstream>

namespace rig {
namespace {

enum Command { kLoad = 100, kSave, kExit, kOnline, kOffline, kUpload, kDownload };

struct MenuItem {
    Command command;
    const wchar_t* text;
};

constexpr MenuItem kProjectMenu[] = {{kLoad, L"&Open..."}, {kSave, L"&Save as..."}, {kExit, L"E&xit"}};
constexpr MenuItem kDeviceMenu[] = {{kOnline, L"O&nline parameterisation"},
                                    {kOffline, L"O&ffline parameterisation"},
                                    {kUpload, L"&Upload from the actuator"},
                                    {kDownload, L"&Download to the actuator"}};

constexpr UINT_PTR kClock = 1;
// Serves both as the timer's interval and as the time the actuator advances per tick, so it lives
// at about real speed. Windows does not queue up missed WM_TIMER messages, so the actuator falls
// behind while the thread is busy.
constexpr std::chrono::milliseconds kClockPeriod{100};

const win::FileDialogOptions kProjectFile{.filter = L"Projects (*.project)|*.project", .extension = L"project"};

/// A word of the FDT message document, and what a message box calls the same thing.
struct Word {
    std::wstring_view fdt;
    UINT box;
};

constexpr Word kIcons[] = {{L"messageStop", MB_ICONERROR},
                           {L"messageExclamation", MB_ICONWARNING},
                           {L"messageQuestion", MB_ICONQUESTION},
                           {L"messageInformation", MB_ICONINFORMATION}};
constexpr Word kButtonSets[] = {{L"buttonsAbortRetryIgnore", MB_ABORTRETRYIGNORE},
                                {L"buttonsOkCancel", MB_OKCANCEL},
                                {L"buttonsRetryCancel", MB_RETRYCANCEL},
                                {L"buttonsYesNo", MB_YESNO},
                                {L"buttonsYesNoCancel", MB_YESNOCANCEL}};
constexpr Word kButtons[] = {{L"buttonOk", IDOK},       {L"buttonCancel", IDCANCEL}, {L"buttonAbort", IDABORT},
                             {L"buttonRetry", IDRETRY}, {L"buttonIgnore", IDIGNORE}, {L"buttonYes", IDYES},
                             {L"buttonNo", IDNO}};

// A word that is not in the table gives 0, which adds nothing to the flags; without a button set,
// the message box has the single button of MB_OK.
UINT FlagFor(std::span<const Word> words, std::wstring_view fdt)
{
    const auto found = std::ranges::find(words, fdt, &Word::fdt);
    return found == words.end() ? 0 : found->box;
}

void AddMenu(HMENU bar, const wchar_t* title, std::span<const MenuItem> items)
{
    const HMENU menu = CreatePopupMenu();
    for (const MenuItem& item : items) {
        AppendMenuW(menu, MF_STRING, item.command, item.text);
    }
    // With MF_POPUP the id parameter carries the submenu's handle. The bar then owns the submenu,
    // and the window owns the bar, so neither is destroyed by hand.
    AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(menu), title);
}

} // namespace

Workbench::Workbench(Plant& plant, int functionId, int viewId)
    : m_plant(plant), m_functionId(functionId), m_wantedViewId(viewId)
{
    constexpr DWORD kStyle = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
    // Starts from the wanted client area and lets Windows add borders, title and menu. That makes
    // left and top negative: with -8 and -51, the shift by 8 and 51 below puts the window's corner
    // at 0, 0.
    RECT outer{0, 0, FunctionWindow::kSize.cx, FunctionWindow::kSize.cy};
    AdjustWindowRect(&outer, kStyle, TRUE);
    Create({.name = L"Workbench"}, nullptr,
           {.bounds = win::Box::From(outer).Shifted(-outer.left, -outer.top), .style = kStyle});

    const HMENU bar = CreateMenu();
    AddMenu(bar, L"&Project", kProjectMenu);
    AddMenu(bar, L"&Device", kDeviceMenu);
    SetMenu(m_window, bar);
    ShowStatus(L"simulated actuator");
    Show();

    // Set before the function opens, so that a dialog raised during the opening already finds its
    // handler.
    m_plant.Host().SetDialogHandler([this](const UserMessage& message) { return ShowMessage(message); });
    OpenFunction(functionId);
    StartTimer(kClock, static_cast<UINT>(kClockPeriod.count()));
}

Workbench::~Workbench()
{
    // The handler holds this window's pointer, and the plant outlives the window.
    m_plant.Host().SetDialogHandler({});
}

void Workbench::Run()
{
    // GetMessageW returns 0 for WM_QUIT and -1 for an error; the comparison ends the loop on both.
    for (MSG message; GetMessageW(&message, nullptr, 0, 0) > 0;) {
        // The open function sees a message first. If it returns true the message is dealt with and
        // must not be dispatched again.
        if (!m_function || !m_function->Translate(message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
}

LRESULT Workbench::OnMessage(const win::Message& message)
{
    if (message.id == WM_CLOSE) {
        // Skips the default handling, which would destroy the window at once; it stays until the
        // Workbench object goes, after Run has returned.
        PostQuitMessage(0);
        return 0;
    }
    if (message.id == WM_ERASEBKGND) {
        const RECT client = ClientBox().Rect();
        // The nonzero result tells Windows that the background is done. WS_CLIPCHILDREN keeps the
        // fill off the function's window, so it shows where no function covers the client area.
        return FillRect(reinterpret_cast<HDC>(message.wParam), &client, GetSysColorBrush(COLOR_APPWORKSPACE));
    }
    return Window::OnMessage(message);
}

bool Workbench::OnCommand(int id, UINT, HWND)
{
    // An exception must not travel through the Windows code that called the window procedure.
    try {
        Execute(id);
    } catch (const std::exception& failure) {
        MessageBoxW(m_window, text::FromUtf8(failure.what()).c_str(), L"Workbench", MB_ICONERROR);
    }
    return true;
}

void Workbench::OnSize()
{
    // Empty while no function is open, as when the window is sized during its creation.
    if (m_function) {
        m_function->Move(ClientBox());
    }
}

void Workbench::OnTimer(UINT_PTR)
{
    m_plant.Station().Advance(kClockPeriod);
    ReportEvents();
    // Comes before the selection below, so that a closed function is not asked for a view.
    if (m_function && !m_function->IsOpen()) {
        m_function.reset();
    }
    // Tried again on every tick until the tree has the view, then cleared so that it does not
    // override what the user selects later.
    if (m_function && m_wantedViewId != 0 && SelectView(*m_function, m_wantedViewId)) {
        m_wantedViewId = 0;
    }
}

void Workbench::Execute(int command)
{
    switch (command) {
    case kLoad:
        return LoadProject();
    case kSave:
        return SaveProject();
    case kExit:
        return Post(WM_CLOSE);
    case kOnline:
        return OpenFunction(kOnlineFunction);
    case kOffline:
        return OpenFunction(kOfflineFunction);
    case kUpload:
        return Transfer(m_plant.Dtm().Upload(L"Upload"));
    case kDownload:
        return Transfer(m_plant.Dtm().Download(L"Download"));
    }
}

void Workbench::OpenFunction(int functionId)
{
    // Remembered so that LoadProject can open the same function again after it has dropped this
    // one.
    m_functionId = functionId;
    // emplace destroys the function that was open before it builds the new one, so two are not
    // open at once.
    m_function.emplace(m_plant.Dtm(), functionId, m_window);
    OnSize();
}

void Workbench::SaveProject()
{
    if (const auto path = win::AskFileToSave(m_window, kProjectFile)) {
        // The DTM saves before the file is opened, so a throw here does not empty an existing
        // file.
        const Bytes project = m_plant.Dtm().Save();
        std::ofstream file(*path, std::ios::binary);
        // Without the flush, a write error could still sit in the buffer when the stream's state
        // is tested below.
        file.write(reinterpret_cast<const char*>(project.data()), std::ssize(project)).flush();
        ShowStatus(file ? L"project saved" : L"the project could not be saved");
    }
}

void Workbench::LoadProject()
{
    if (const auto path = win::AskFileToOpen(m_window, kProjectFile)) {
        std::ifstream file(*path, std::ios::binary);
        const Bytes project(std::istreambuf_iterator<char>(file), {});
        // The open function belongs to the project that the load replaces; a refused project leaves that one open.
        m_function.reset();
        try {
            m_plant.Load(project);
        } catch (...) {
            // Opens the function on the old DTM, which Plant::Load has kept, and passes the
            // failure on to OnCommand for its message box.
            OpenFunction(m_functionId);
            throw;
        }
        OpenFunction(m_functionId);
        ShowStatus(L"project loaded");
    }
}

// Acceptance just means that the transfer has begun; its end arrives as a journal entry in
// ReportEvents.
void Workbench::Transfer(bool accepted)
{
    ShowStatus(accepted ? L"transferring" : L"the DTM refused the transfer");
}

void Workbench::ReportEvents()
{
    for (const Call& call : m_plant.Host().Calls().Entries()) {
        if (call.method == "OnUploadFinished" || call.method == "OnDownloadFinished") {
            ShowStatus(call.arguments.front() + (call.arguments.back() == L"true" ? L" finished" : L" failed"));
        } else if (call.method == "OnErrorMessage") {
            ShowStatus(call.arguments.back());
        }
    }
    // Clearing the journal is what keeps an event from being reported again on the next tick.
    m_plant.ForgetHistory();
}

void Workbench::ShowStatus(const std::wstring& status) const
{
    SetText(L"Kestrovane RV/JW workbench - " + status);
}

std::wstring Workbench::ShowMessage(const UserMessage& message) const
{
    // The icon and the button set occupy different bits, so they can be joined with OR.
    const UINT pressed = MessageBoxW(m_window, message.text.c_str(), message.title.c_str(),
                                     FlagFor(kIcons, message.type) | FlagFor(kButtonSets, message.buttons));
    const auto button = std::ranges::find(kButtons, pressed, &Word::box);
    // IDYES becomes "buttonYes", for example. A result outside the table, such as the 0 of a
    // message box that failed, becomes the message's default button.
    return button == std::end(kButtons) ? message.defaultButton : std::wstring(button->fdt);
}

} // namespace rig
