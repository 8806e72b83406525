#pragma once

#include "platform/window/Window.h"
#include "ui/shell/areas/IconMapping.h"
#include "ui/shell/areas/ImageList.h"
#include "ui/toolkit/host/INavigationArea.h"

#include <map>
#include <vector>

class IUIController;

/// The navigation tree. Selecting an item shows its view; the item's data is the view's id.
class CNavigationArea final : public win::Window, public INavigationArea {
public:
    /// The icon cache must be filled.
    void Create(HWND parent);
    void SetUIController(IUIController* controller) { m_controller = controller; }

    HWND GetTreeWindow() const override { return m_window; }
    void Enable(bool enable) override { Window::Enable(enable); }
    void SetContextMenu(std::unique_ptr<IContextMenuHandler> handler) override { m_contextMenu = std::move(handler); }

    TreeItemInfo& InsertEntry(int viewId, const std::wstring& text, HTREEITEM parent, HTREEITEM after) override;
    bool DeleteEntry(HTREEITEM item) override;
    void DeleteChildEntries(HTREEITEM item) override;
    void DeleteAllEntries() override;

    TreeItemInfo* GetEntry(HTREEITEM item) override;
    TreeItemInfo* FindEntryByTag(std::wstring_view tag) override;
    HTREEITEM FindItemByViewId(int viewId) const override;
    bool SelectViewId(int viewId) override;
    void ExpandAll() override;
    void CollapseAll() override;

    void SetStateIconMode(StateIconMode mode) override;
    void SetStateIcon(ControlState state, int iconKey) override;
    void ResetStateIcons() override;
    void RefreshViewState(int viewId) override;
    void ApplyViewStates(const std::wstring& document) override;
    /// Takes effect only while the states are applied from outside.
    void SetViewState(int viewId, ControlState state);
    ControlState GetOverallState() const override;

private:
    LRESULT OnMessage(const win::Message& message) override;
    win::Reply OnReflected(const win::Message& message) override;
    /// Nothing where the root has its button column.
    int RootMargin() const;
    LRESULT OnNonClientSize(const win::Message& message);
    void PaintRootMargin() const;
    /// False refuses the change.
    bool OnSelectionChanging(const NMTREEVIEWW& change);
    void OnRightClick();

    /// The root items for a null item.
    std::vector<HTREEITEM> ChildrenOf(HTREEITEM item) const;
    int ViewIdOf(HTREEITEM item) const;
    void ExpandBelow(HTREEITEM item, UINT action);
    ControlState RecomputeBranch(HTREEITEM item);
    void RecomputeAllBranches();
    void ShowState(HTREEITEM item, ControlState state);

    IUIController* m_controller = nullptr;
    std::map<HTREEITEM, TreeItemInfo> m_entries;
    StateIconMode m_mode = StateIconMode::None;
    UniqueImageList m_images;
    CIconMapping m_iconMapping;
    std::unique_ptr<IContextMenuHandler> m_contextMenu;
};
