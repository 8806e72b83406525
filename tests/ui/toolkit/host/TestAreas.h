/*
 * Gives the toolkit a navigation area, a status area and a text resource whose effects a test can
 * read back. TestNavigation inserts into a real tree window and keeps a record beside each item,
 * TestStatusArea holds the last view state, and TestTexts returns short predictable texts. The
 * other overrides are there because the interfaces demand them; they do nothing and return a
 * neutral value.
 */
#pragma once

#include "platform/window/Window.h"
#include "ui/toolkit/host/INavigationArea.h"
#include "ui/toolkit/host/IStatusArea.h"
#include "ui/toolkit/host/ITextResource.h"

#include <list>

/// A real tree, and the records of its entries in the order in which they were added.
class TestNavigation : public INavigationArea {
public:
    HWND GetTreeWindow() const override { return tree; }
    void Enable(bool enable) override { tree.Enable(enable); }
    // The tree window must have been created before. The reference points into entries and holds
    // until DeleteAllEntries.
    TreeItemInfo& InsertEntry(int viewId, const std::wstring& text, HTREEITEM parent, HTREEITEM after) override;
    void DeleteAllEntries() override;
    TreeItemInfo* GetEntry(HTREEITEM item) override;
    HTREEITEM FindItemByViewId(int viewId) const override;

    // Nothing is kept: the handler is destroyed as soon as the call ends.
    void SetContextMenu(std::unique_ptr<IContextMenuHandler>) override {}
    // Leaves both the tree and the records alone, so the two still agree.
    bool DeleteEntry(HTREEITEM) override { return false; }
    void DeleteChildEntries(HTREEITEM) override {}
    TreeItemInfo* FindEntryByTag(std::wstring_view) override { return nullptr; }
    bool SelectViewId(int) override { return false; }
    void ExpandAll() override {}
    void CollapseAll() override {}
    void SetStateIconMode(StateIconMode) override {}
    void SetStateIcon(ControlState, int) override {}
    void ResetStateIcons() override {}
    void RefreshViewState(int) override {}
    void ApplyViewStates(const std::wstring&) override {}
    ControlState GetOverallState() const override { return ControlState::Normal; }

    win::Window tree;
    // A list and not a vector, because callers hold references and pointers to entries while more
    // are added.
    std::list<TreeItemInfo> entries;
};

/// Keeps the one pane that the toolkit sets.
class TestStatusArea : public IStatusArea {
public:
    void SetWorstViewState(SummaryIndicator worst) override { indicator = worst; }

    void SetStatusText(const std::wstring&) override {}
    void SetCommunicationState(CommunicationStatus) override {}
    void SetCommunicating(bool) override {}
    void SetDataSetState(DataSetStatus) override {}
    void DisableDataSetState() override {}
    void SetDataSource(DataSource) override {}
    void SetDiagnosis(Diagnosis) override {}
    void EnableDiagnosisClick(bool) override {}
    void SetDirectMode(bool) override {}
    void SetUserLevel(UserRole) override {}
    void ShowProgress(bool) override {}
    void SetProgressRange(int, int) override {}
    int SetProgressPos(int) override { return 0; }
    int AdvanceProgress(int) override { return 0; }
    int SetProgressStep(int) override { return 0; }

    // Empty until the first call, which lets a test tell "not set yet" from any real state.
    std::optional<SummaryIndicator> indicator;
};

/// Short texts with the placeholders of the real ones; any other number is "text N".
class TestTexts : public ITextResource {
public:
    // Returns the key itself, so a test sees in the output which text was asked for.
    std::wstring GetText(std::wstring_view key) const override { return std::wstring(key); }
    std::wstring GetText(unsigned number) const override;
};
