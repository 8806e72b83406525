#pragma once

#include "ui/toolkit/layout/ILayoutItem.h"

#include <memory>
#include <string_view>
#include <vector>

class IApplicationViewLayout;

/// Places the controls of one view and tells the view how large its content is.
class ILayoutManager {
public:
    virtual ~ILayoutManager() = default;

    /// The item is borrowed; a null item is ignored.
    virtual void AddItem(ILayoutItem* item) = 0;
    virtual void Arrange() = 0;
    virtual void SetViewLayout(IApplicationViewLayout* view) = 0;
};

/// What all layout managers share: the list of items and the report to the view.
class CLayoutManagerBase : public ILayoutManager {
public:
    void AddItem(ILayoutItem* item) override;
    void Arrange() override;
    void SetViewLayout(IApplicationViewLayout* view) override { m_view = view; }

protected:
    /// Moves the items and returns the size of the content.
    virtual SIZE Place(const std::vector<ILayoutItem*>& items) = 0;

    IApplicationViewLayout* GetViewLayout() const { return m_view; }

private:
    std::vector<ILayoutItem*> m_items;
    IApplicationViewLayout* m_view = nullptr;
};

/// Rows from top to bottom; neighbours of one group stand side by side.
class CSingleColumnLayout : public CLayoutManagerBase {
private:
    SIZE Place(const std::vector<ILayoutItem*>& items) override;
};

/// Two columns, with an optional line between them.
class CDoubleColumnLayout : public CLayoutManagerBase {
public:
    void SetVerticalDivider(bool show) { m_showDivider = show; }
    bool GetVerticalDivider() const { return m_showDivider; }

private:
    SIZE Place(const std::vector<ILayoutItem*>& items) override;
    void PlaceDivider(int x, int bottom);

    bool m_showDivider = false;
    HWND m_divider = nullptr; // A child of the view's window, and destroyed with it.
};

/// Leaves every item where it is, and only measures.
class CDummyLayout : public CLayoutManagerBase {
private:
    SIZE Place(const std::vector<ILayoutItem*>& items) override;

    SIZE m_content{};
};

/// Makes a layout manager from its name in a layout description.
class CLayoutManagerFactory {
public:
    static constexpr wchar_t kDefaultLayout[] = L"DummyLayout";

    /// Null for a name that is none of the three.
    static std::unique_ptr<ILayoutManager> CreateLayoutManager(std::wstring_view name, IApplicationViewLayout* view,
                                                               bool verticalDivider);
};
