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
    // A name with a point of its own, as a tag may have, gets the extension too; one that ends in it, in any case, is
    // kept as it is.
    for (const std::wstring name : {L"Gerät", L"Pump 4.2", L"FV-101.A", L"2024.05.17", L"Pump.LGR"}) {
        const fs::path file = fs::temp_directory_path() / (name.ends_with(L".LGR") ? name : name + L".lgr");
        std::ofstream(file) << "old";
        {
            const rig::FileDialogUser user(fs::temp_directory_path() / name);
            EXPECT_EQ(win::AskFileToSave(nullptr, kLog), file);
            EXPECT_TRUE(user.WasAskedToReplace()) << file;
        }
        const rig::FileDialogUser user(file);
        EXPECT_EQ(win::AskFileToOpen(nullptr, kLog), file);
        fs::remove(file);
    }
    EXPECT_EQ(fs::current_path(), before);
}

TEST(FileDialog, RefusesToReplaceAReadOnlyFile)
{
    const fs::path file = fs::temp_directory_path() / L"Kept.lgr";
    std::ofstream(file) << "old";
    fs::permissions(file, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    {
        const rig::FileDialogUser user(file);
        EXPECT_EQ(win::AskFileToSave(nullptr, kLog), std::nullopt);
        EXPECT_THAT(user.Refusal(), testing::HasSubstr(L"Kept.lgr"));
    }
    const rig::FileDialogUser user(file);
    EXPECT_EQ(win::AskFileToOpen(nullptr, kLog), file);
    fs::permissions(file, fs::perms::owner_write, fs::perm_options::add);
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
