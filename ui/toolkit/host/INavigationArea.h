#pragma once

#include "ui/toolkit/host/ControlState.h"

#include <memory>
#include <string>
#include <string_view>

#include <windows.h>

#include <commctrl.h>

/// What the navigation area knows about one item of its tree.
struct TreeItemInfo {
    int viewId = 0;
    HTREEITEM item = nullptr;
    ControlState state = ControlState::Normal;
    std::wstring tag;
};

/// Where the state icons of the navigation tree come from.
enum class StateIconMode { None = 0, Applied = 1, FromViews = 2 };

/// The pop-up menu of the navigation tree.
class IContextMenuHandler {
public:
    virtual ~IContextMenuHandler() = default;

    virtual HMENU GetMenu() const = 0;
    virtual void OnCommand(int commandId, int argument) = 0;
};

/// The tree whose entries lead to the views. It owns every TreeItemInfo that it hands out.
class INavigationArea {
public:
    virtual ~INavigationArea() = default;

    virtual HWND GetTreeWindow() const = 0;
    virtual void Enable(bool enable) = 0;
    virtual void SetContextMenu(std::unique_ptr<IContextMenuHandler> handler) = 0;

    virtual TreeItemInfo& InsertEntry(int viewId, const std::wstring& text, HTREEITEM parent, HTREEITEM after) = 0;
    /// Refuses an item that has children.
    virtual bool DeleteEntry(HTREEITEM item) = 0;
    virtual void DeleteChildEntries(HTREEITEM item) = 0;
    virtual void DeleteAllEntries() = 0;

    virtual TreeItemInfo* GetEntry(HTREEITEM item) = 0;
    virtual TreeItemInfo* FindEntryByTag(std::wstring_view tag) = 0;
    virtual HTREEITEM FindItemByViewId(int viewId) const = 0;
    virtual bool SelectViewId(int viewId) = 0;
    virtual void ExpandAll() = 0;
    virtual void CollapseAll() = 0;

    virtual void SetStateIconMode(StateIconMode mode) = 0;
    virtual void SetStateIcon(ControlState state, int iconKey) = 0;
    virtual void ResetStateIcons() = 0;
    virtual void RefreshViewState(int viewId) = 0;
    virtual void ApplyViewStates(const std::wstring& document) = 0;
    virtual ControlState GetOverallState() const = 0;
};
