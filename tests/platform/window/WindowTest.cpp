/*
 * Creates real windows on the calling thread and checks their lifetime, the routing of their
 * messages and the errors of a failed creation. Most tests share one class description and one
 * visible top-level placement, and let scopes decide when a window goes. Two tests expect the
 * window class to be gone at their end, so a window of that class left over from another test
 * would make them fail.
 */
#include "platform/window/Window.h"

#include "platform/com/Error.h"
#include "platform/com/Module.h"
#include "platform/window/CallScope.h"
#include "platform/window/Dialog.h"
#include "rig/user/Input.h"
#include "tests/support/CreationContexts.h"

#include <gmock/gmock.h>

namespace {

using win::Message;
using win::Reply;

constexpr win::WindowClass kProbe{L"Probe"};
constexpr win::Placement kTopLevel{.bounds = {0, 0, 100, 100}, .style = WS_POPUP | WS_VISIBLE};

bool IsRegistered(const wchar_t* name)
{
    WNDCLASSW info;
    return GetClassInfoW(com::Module::Instance(), win::ModuleScopedName(name).c_str(), &info);
}

TEST(Window, ClassAndModuleAreHeldUntilTheLastWindowIsGone)
{
    {
        win::Window first;
        first.Create(kProbe, nullptr, kTopLevel);
        {
            win::Window second;
            second.Create(kProbe, nullptr, kTopLevel);
        }
        // The second window is gone and the first still lives, so class and module lock must not
        // go with whichever window ends first.
        EXPECT_TRUE(IsRegistered(kProbe.name));
        EXPECT_TRUE(com::Module::IsLocked());
    }
    EXPECT_FALSE(IsRegistered(kProbe.name));
    EXPECT_FALSE(com::Module::IsLocked());
}

TEST(Window, NoExceptionLeavesAHandlerAndAFailedPaintIsNotRepeated)
{
    win::ContainedWindow window([](const Message& message) -> Reply {
        if (message.id == WM_APP || message.id == WM_PAINT) {
            throw std::runtime_error("failed");
        }
        return {};
    });
    window.Create(kProbe, nullptr, kTopLevel);

    // The exception must not cross the window procedure; the sender sees 0 as the result.
    EXPECT_EQ(window.Send(WM_APP), 0);
    window.Invalidate();
    UpdateWindow(window);
    // Windows keeps sending WM_PAINT while an update region remains, and this handler throws
    // without painting. The region must therefore have been validated after the failure.
    EXPECT_FALSE(GetUpdateRect(window, nullptr, FALSE));
}

TEST(Window, FailedCreationLeavesNoWindow)
{
    struct Failing : win::Window {
        void OnCreate() override
        {
            // Kept separately, because the object no longer has its handle once Create has thrown.
            seen = Hwnd();
            throw std::runtime_error("failed");
        }
        HWND seen = nullptr;
    } window;

    EXPECT_THROW(window.Create(kProbe, nullptr, kTopLevel), std::runtime_error);
    EXPECT_FALSE(IsWindow(window.seen));
    EXPECT_EQ(window.Hwnd(), nullptr);
}

// As when the desktop has not started: the system refuses the window and sets no error.
LRESULT CALLBACK RefuseEveryWindow(int code, WPARAM window, LPARAM details)
{
    // A nonzero result for HCBT_CREATEWND makes the system give up the window; other codes go on
    // along the hook chain.
    return code == HCBT_CREATEWND ? 1 : CallNextHookEx(nullptr, code, window, details);
}

TEST(Window, WindowThatCannotBeMadeNamesItsClassAndTheLikelyCause)
{
    // Hands the error back as a value so that its code and text can be compared. S_OK stands for a
    // creation that succeeded, which none of the checks below accepts.
    const auto failure = [](const wchar_t* className, const win::Placement& placement) {
        try {
            win::CreateNativeWindow(className, nullptr, placement);
        } catch (const com::Error& error) {
            return error;
        }
        return com::Error(S_OK);
    };
    const com::Error unknown = failure(L"NoSuchClass", kTopLevel);
    EXPECT_EQ(unknown.Code(), HRESULT_FROM_WIN32(ERROR_CLASS_DOES_NOT_EXIST));
    EXPECT_EQ(unknown.Description(), L"No window of the class \"NoSuchClass\" could be created");

    // The hook covers this thread only and comes off right after the one attempt, since it would
    // refuse the thread's later windows too.
    const HHOOK hook = SetWindowsHookExW(WH_CBT, RefuseEveryWindow, nullptr, GetCurrentThreadId());
    const com::Error refused = failure(WC_EDITW, kTopLevel);
    UnhookWindowsHookEx(hook);
    EXPECT_EQ(refused.Code(), E_FAIL);
    EXPECT_THAT(refused.Report(), testing::AllOf(testing::StartsWith(L"COM error 0x80004005: "),
                                                 testing::HasSubstr(L"\"Edit\" could be created, and the system gave "
                                                                    L"no reason. Most likely there is no desktop")));
}

TEST(Window, RetiredObjectOutlivesTheHandlersRunningOnIt)
{
    std::shared_ptr<win::ContainedWindow> window;
    std::weak_ptr<win::Window> watch;
    bool aliveAfterNestedCall = false;
    window = std::make_shared<win::ContainedWindow>([&](const Message& message) -> Reply {
        if (message.id == WM_APP) {
            // The nested handler destroys the window and gives up the owning pointer while this
            // outer handler still runs on the object. It must exist until the outermost message
            // has returned, and only then may `watch` expire.
            window->Send(WM_APP + 1);
            aliveAfterNestedCall = !watch.expired();
        } else if (message.id == WM_APP + 1) {
            window->Destroy();
            win::CallScope::Retire(std::move(window));
        }
        return {};
    });
    watch = window;
    window->Create(kProbe, nullptr, kTopLevel);

    SendMessageW(window->Hwnd(), WM_APP, 0, 0);

    EXPECT_TRUE(aliveAfterNestedCall);
    EXPECT_TRUE(watch.expired());
    EXPECT_FALSE(IsRegistered(kProbe.name));
}

TEST(Window, SubclassedControlSurvivesItsObjectAndSuperclassBehavesAsItsBase)
{
    win::Dialog dialog;
    dialog.Create(nullptr, kTopLevel.bounds, kTopLevel.style);
    const win::WindowHandle edit = dialog.AddControl({1, win::kind::kEdit, {0, 0, 80, 20}});
    {
        // Reply(0) answers WM_CHAR, so the control never sees the character; an empty Reply() lets
        // the message go on to the control's own procedure.
        win::ContainedWindow mute([](const Message& message) { return message.id == WM_CHAR ? Reply(0) : Reply(); });
        mute.Subclass(edit);
        rig::TypeOver(edit, L"lost");
        EXPECT_EQ(edit.Text(), L"");
        // A control already subclassed by one object refuses a second.
        EXPECT_ANY_THROW(win::Window().Subclass(edit));
    }
    // `mute` is gone but the control is not: its own procedure takes the characters again.
    rig::TypeOver(edit, L"kept");
    EXPECT_EQ(edit.Text(), L"kept");

    win::Window field;
    field.Create({L"Field", WC_EDITW}, dialog, {.bounds = {0, 30, 80, 20}});
    rig::TypeOver(field, L"typed");
    EXPECT_EQ(field.Text(), L"typed");
}

// Windows gives a control, or a window class based on one, the look of the context active when it is made.
TEST(Window, DialogsControlsAndSuperclassesAreMadeInTheContextOfOurManifest)
{
    const CreationContexts contexts;
    win::Dialog dialog;
    dialog.Create(nullptr, kTopLevel.bounds, kTopLevel.style);
    dialog.AddControl({1, win::kind::kEdit, {0, 0, 80, 20}});
    win::Window field;
    field.Create({L"ContextField", WC_EDITW}, dialog, {.bounds = {0, 30, 80, 20}});
    EXPECT_GE(contexts.Created(), 3);
    EXPECT_THAT(contexts.Outside(), testing::IsEmpty());
}

TEST(Window, NotificationGoesToItsSenderFirstAndThenToTheParent)
{
    struct Parent : win::Dialog {
        bool OnCommand(int id, UINT, HWND) override
        {
            commands.push_back(id);
            return true;
        }
        std::vector<int> commands;
    } parent;
    parent.Create(nullptr, kTopLevel.bounds, kTopLevel.style);
    bool keep = true;
    // The first handler, for the button's own messages, stays empty. The second sees the
    // notifications that the button sends, before the parent does.
    win::ContainedWindow button(
        {}, [&](const Message& message) { return message.id == WM_COMMAND && keep ? Reply(0) : Reply(); });
    button.Subclass(parent.AddControl({7, win::kind::kButton, {0, 0, 80, 20}}));

    // BM_CLICK makes the button send WM_COMMAND to its parent. While `keep` is true the handler
    // answers it and OnCommand is not reached; the second click passes through and records 7 once.
    button.Send(BM_CLICK);
    EXPECT_THAT(parent.commands, testing::IsEmpty());
    keep = false;
    button.Send(BM_CLICK);
    EXPECT_THAT(parent.commands, testing::ElementsAre(7));
}

} // namespace
