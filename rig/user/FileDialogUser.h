#pragma once

#include "platform/window/Window.h"

#include <filesystem>

namespace rig {

/// Waits for the next file dialog of this thread and answers it as a user would; says yes to replacing a file. When
/// the dialog refuses the name, the user takes note of why and cancels. Create it before the action that opens the
/// dialog.
class FileDialogUser final : private win::Window {
public:
    /// Types the path and confirms, or cancels without one.
    explicit FileDialogUser(std::optional<std::filesystem::path> answer);

    bool WasAsked() const { return m_asked; }
    /// What the dialog showed when it opened.
    const std::wstring& Title() const { return m_title; }
    const std::wstring& ProposedName() const { return m_proposedName; }
    const std::wstring& FileType() const { return m_fileType; }
    bool WasAskedToReplace() const { return m_askedToReplace; }
    /// What the dialog said when it refused the name; empty when it took it.
    const std::wstring& Refusal() const { return m_refusal; }

private:
    void OnTimer(UINT_PTR id) override;
    void Answer(win::WindowHandle dialog);

    std::optional<std::filesystem::path> m_answer;
    win::WindowHandle m_dialog;
    bool m_asked = false;
    bool m_askedToReplace = false;
    std::wstring m_title;
    std::wstring m_proposedName;
    std::wstring m_fileType;
    std::wstring m_refusal;
};

} // namespace rig
