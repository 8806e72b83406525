#pragma once

#include "dtm/DeviceModel/parameters/references/ParameterReference.h"

#include <memory>
#include <span>
#include <string>
#include <vector>

using MenuViewId = std::uint32_t;

/// Who may see a view: one bit for each user level and for each special role.
namespace MenuRights {
inline constexpr std::uint32_t kObserver = 0x01;
inline constexpr std::uint32_t kOperator = 0x02;
inline constexpr std::uint32_t kMaintenance = 0x04;
inline constexpr std::uint32_t kPlanningEngineer = 0x08;
inline constexpr std::uint32_t kOemService = 0x10;
inline constexpr std::uint32_t kAdministrator = 0x20;
inline constexpr std::uint32_t kAll = 0x3F;
} // namespace MenuRights

inline constexpr std::int32_t kNotGiven = -1;

enum class MenuItemKind {
    Parameter = 1,
    Method,
    Caption,
    StaticText,
    ReferencedParameter,
    Image,
    FloatBar,
    ColumnBreak,
    RowBreak,
    CustomDialog,
    ParameterWithoutElement,
};

/// How the control of a menu item is shown.
struct ControlOptions {
    bool visible = true;
    bool readOnly = false;
    bool autoSize = false;
    std::int32_t helpContextId = kNotGiven;
    std::int32_t controlWidth = kNotGiven;
    bool datasetIcon = false;
};

/// One control of a generated view, or a break between two.
struct MenuItem {
    MenuItemKind kind;
    /// For a custom dialog its number.
    ParameterId parameterId = 0;
    /// The name of a method, a caption, a static text or the path of an image.
    std::wstring text = {};
    ControlOptions options = {};
    std::vector<IndexEntry> indexPath = {};
    bool horizontalBar = true;
    /// Picks one bit out of a bit enumeration.
    std::uint32_t bitMask = 0;
};

/// Any other value lays out two columns too, but without a divider and without placing the controls.
enum class MenuLayout : std::int32_t { SingleColumn = 0, DoubleColumn = 1 };

/// A node of the menu tree: an entry of the navigation area, and the view that it leads to.
class CMenuItemBase {
public:
    using Children = std::span<const std::unique_ptr<CMenuItemBase>>;

    CMenuItemBase(MenuViewId id, CMenuItemBase* parent, std::wstring_view label, bool visible)
        : m_id(id), m_parent(parent), m_label(label), m_visible(visible)
    {
    }
    CMenuItemBase(const CMenuItemBase&) = delete;
    CMenuItemBase& operator=(const CMenuItemBase&) = delete;
    virtual ~CMenuItemBase() = default;

    MenuViewId GetViewId() const { return m_id; }
    CMenuItemBase* GetParent() const { return m_parent; }

    CMenuItemBase& AddChild(std::unique_ptr<CMenuItemBase> child) { return *m_children.emplace_back(std::move(child)); }
    Children GetChildren() const { return m_children; }

    /// The item as it is kept; null when the view takes none.
    virtual MenuItem* AddMenuItem(MenuItem item);
    std::span<const std::unique_ptr<MenuItem>> GetMenuItems() const { return m_items; }
    /// The first one for the parameter, or null.
    MenuItem* FindMenuItem(ParameterId id) const;

    void AddRights(std::uint32_t mask) { m_rights |= mask; }
    std::uint32_t GetRights() const { return m_rights; }
    bool IsAccessible(std::uint32_t mask) const { return (m_rights & mask) != 0; }
    /// This view or the first below it that has the id and is accessible, whether visible or not. Null for none.
    CMenuItemBase* FindAccessible(MenuViewId id, std::uint32_t mask);

    const std::wstring& GetLabel() const { return m_label; }
    void SetLabel(std::wstring_view label) { m_label = label; }
    bool IsVisible() const { return m_visible; }
    void SetVisible(bool visible) { m_visible = visible; }
    MenuLayout GetLayout() const { return m_layout; }
    void SetLayout(MenuLayout layout) { m_layout = layout; }
    bool GetVerticalDivider() const { return m_verticalDivider; }
    void SetVerticalDivider(bool divider) { m_verticalDivider = divider; }
    std::int32_t GetHelpContextId() const { return m_helpContextId; }
    void SetHelpContextId(std::int32_t id) { m_helpContextId = id; }
    /// At the disposal of whoever builds the menu.
    bool GetSpareFlag() const { return m_spareFlag; }
    void SetSpareFlag(bool flag) { m_spareFlag = flag; }

private:
    const MenuViewId m_id;
    CMenuItemBase* const m_parent;
    std::wstring m_label;
    bool m_visible;
    std::uint32_t m_rights = 0;
    MenuLayout m_layout = MenuLayout::SingleColumn;
    bool m_verticalDivider = true;
    std::int32_t m_helpContextId = kNotGiven;
    bool m_spareFlag = false;
    std::vector<std::unique_ptr<CMenuItemBase>> m_children;
    std::vector<std::unique_ptr<MenuItem>> m_items;
};

/// A view that consists of tabs. Its pages are not its children: neither the navigation nor a search reaches them.
class CTabContainerMenuItem final : public CMenuItemBase {
public:
    using CMenuItemBase::CMenuItemBase;

    MenuItem* AddMenuItem(MenuItem) override { return nullptr; }

    CMenuItemBase& AddPage(std::unique_ptr<CMenuItemBase> page) { return *m_pages.emplace_back(std::move(page)); }
    Children GetPages() const { return m_pages; }

private:
    std::vector<std::unique_ptr<CMenuItemBase>> m_pages;
};
