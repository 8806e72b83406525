#include "platform/window/FileDialog.h"

#include "platform/window/Dialog.h"

#include "rig/user/FileDialogUser.h"
#include "tests/support/CreationContexts.h"

#include <gmock/gmock.h>

#include <fstream>

namespace {

namespace fs = std::filesystem;

const win::FileDialogOptions kLog{L"Save log", L"Logs (*.lgr)|*.lgr", L"lgr", L"Open/Close", L"C:\\windows"};

TEST(FileDialog, ShowsItsOptionsAndAnswersNothingWhenCancelled)
{
    const rig::FileDialogUser user(std::nullopt);

    EXPECT_EQ(win::AskFileToSave(nullptr, kLog), std::nullopt);
    EXPECT_EQ(user.Title(), L"Save log");
    EXPECT_EQ(user.ProposedName(), L"Open_Close");
    EXPECT_EQ(user.FileType(), L"Logs (*.lgr)");
}

TEST(FileDialog, IsMadeInTheContextOfOurManifest)
{
    const CreationContexts contexts;
    const rig::FileDialogUser user(std::nullopt);

    EXPECT_EQ(win::AskFileToOpen(nullptr, kLog), std::nullopt);
    EXPECT_GE(contexts.Created(), 1);
    EXPECT_THAT(contexts.Outside(), testing::IsEmpty());
}

TEST(FileDialog, AddsTheExtensionAsksBeforeReplacingAndKeepsTheCurrentFolder)
{
    const fs::path before = fs::current_path();
    const fs::path file = fs::temp_directory_path() / L"Gerät.lgr";
    std::ofstream(file) << "old";
    {
        const rig::FileDialogUser user(fs::path(file).replace_extension());
        EXPECT_EQ(win::AskFileToSave(nullptr, kLog), file);
        EXPECT_TRUE(user.WasAskedToReplace());
    }
    const rig::FileDialogUser user(file);
    EXPECT_EQ(win::AskFileToOpen(nullptr, kLog), file);
    EXPECT_EQ(fs::current_path(), before);
    fs::remove(file);
}

TEST(FileDialog, GivesTheFocusBackToTheControlThatOpenedIt)
{
    // The frame's window, which is no dialog and so keeps no focus of its own, and a view of ours in it.
    win::Window frame;
    frame.Create({.name = L"FileDialogTestFrame"}, nullptr, {{0, 0, 300, 200}, 0, WS_OVERLAPPEDWINDOW | WS_VISIBLE});
    win::Dialog view;
    view.Create(frame, {0, 0, 300, 200}, WS_CHILD | WS_VISIBLE);
    const win::WindowHandle save = view.AddControl({1, win::kind::kButton, {10, 10, 80, 30}, L"Save"});
    save.Focus();

    for (const auto ask : {win::AskFileToSave, win::AskFileToOpen}) {
        const rig::FileDialogUser user(std::nullopt);
        ask(frame, kLog);
        EXPECT_TRUE(user.WasAsked());
        EXPECT_EQ(GetFocus(), save.Hwnd());
    }
}

} // namespace
