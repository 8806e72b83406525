#pragma once

#include <string>
#include <windows.h>

#include <commctrl.h>

enum class ToolButtonKind { Checked, Unchecked, Push, Disabled };

/// The row of small buttons above the views. A click raises an action event with the button's command.
class IToolbarArea {
public:
    virtual ~IToolbarArea() = default;

    /// No button is added for a picture that is missing. The icon stays the caller's.
    virtual void AddIconButton(int command, HICON icon, ToolButtonKind kind, const std::wstring& tip) = 0;
    virtual void AddResourceButton(int command, WORD bitmap, ToolButtonKind kind, const std::wstring& tip) = 0;
    virtual void AddFileButton(int command, const std::wstring& path, ToolButtonKind kind, const std::wstring& tip) = 0;
    virtual void AddSeparator() = 0;
    virtual void RemoveButton(int command) = 0;
    virtual void EnableButton(int command, bool enable) = 0;

    /// Answers a tooltip's request; the text lives until the next one.
    virtual bool GetToolTipText(int command, NMTTDISPINFOW& request) = 0;
};
