#pragma once

#include <string>

#include <windows.h>

/// The group of the action area that a button belongs to.
enum class ActionAlignment { Right = 0, Left = 1 };

/// The strip of action buttons below the views.
class IActionArea {
public:
    virtual ~IActionArea() = default;

    virtual bool AddAction(int actionId, const std::wstring& text, ActionAlignment alignment, const RECT& bounds) = 0;
    virtual bool AddActionSized(int actionId, const std::wstring& text, ActionAlignment alignment, bool fit) = 0;
    virtual bool SetActionText(const std::wstring& text, int actionId) = 0;
    virtual void EnableAction(int actionId, bool enable) = 0;
    virtual void EnableAllActions(bool enable) = 0;
    virtual bool RemoveAction(int actionId) = 0;
    virtual void RemoveAllActions() = 0;

    virtual bool SetPictureFile(const std::wstring& path) = 0;
    virtual bool SetTitle(const std::wstring& text, const LOGFONTW& font, COLORREF colour) = 0;
    virtual void ShowHelpIcon(bool show) = 0;
};
