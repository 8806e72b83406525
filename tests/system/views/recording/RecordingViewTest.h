#pragma once

#include "platform/text/Encoding.h"
#include "rig/user/FileDialogUser.h"
#include "tests/support/ScratchFolder.h"
#include "tests/system/views/status/StatusViewTest.h"

#include <gmock/gmock.h>

#include <fstream>

using testing::EndsWith;
using testing::HasSubstr;
using testing::Not;

/// A view that saves and loads files.
class RecordingViewTest : public StatusViewTest {
protected:
    /// Presses Save or Load, and names a file of the scratch folder.
    void ClickWithFile(int button, std::wstring_view name)
    {
        const rig::FileDialogUser dialog(folder.Path(name));
        user->Click(button);
        EXPECT_TRUE(dialog.WasAsked());
    }

    /// Saves over a file that another program has open.
    void ExpectSaveToFail(int button, std::wstring_view name)
    {
        const std::ifstream inUse{std::filesystem::path(folder.Write(name, "earlier"))};
        ClickWithFile(button, name);
        EXPECT_EQ(TakeMessages(), Lines{"The file could not be saved."});
        EXPECT_EQ(folder.Read(name), "earlier");
    }

    void ExpectLoadToFail(int button, std::wstring_view name)
    {
        ClickWithFile(button, name);
        EXPECT_EQ(TakeMessages(), Lines{"The file could not be opened."});
    }

    /// What the user has been told or asked since the last call.
    Lines TakeMessages()
    {
        Lines texts;
        for (const rig::UserMessage& message : frame->Dialogs()) {
            texts.push_back(text::ToUtf8(message.text));
        }
        frame->Calls().Clear();
        return texts;
    }

    /// Those of the controls that are enabled.
    std::vector<int> Enabled(std::vector<int> ids) const
    {
        std::erase_if(ids, [this](int id) { return !user->IsEnabled(id); });
        return ids;
    }

    void AwaitEnabled(int id)
    {
        user->TickUntil([&] { return user->IsEnabled(id); });
    }

    const ScratchFolder folder;
};
