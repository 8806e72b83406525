#pragma once

#include "dtm/DeviceModel/menu/IMenuBuilder.h"
#include "dtm/DeviceModel/ui/UIServiceBase.h"

#include <map>

namespace xml {
class Document;
}

/// The UI service that generates its layouts from menus in memory, which the parameters' hooks build.
class CMenuBuilder final : public CUIServiceBase, public IMenuBuilder {
public:
    explicit CMenuBuilder(const UIServiceEnvironment& environment) : CUIServiceBase(environment) {}

    /// The navigation tree that the user may see, without the views.
    std::wstring GetLayoutDescription(const IUserInfo& user, std::wstring_view progId, MemoryKey viewType) override;
    /// The empty layout for a view that is unknown, that the user may not see, or that cannot be written.
    std::wstring GetViewLayout(const IUserInfo& user, std::wstring_view progId, MemoryKey viewType,
                               MenuViewId viewId) override;

    void AddMenuEntry(std::wstring_view progId, bool hideNavigation) override;
    void AddView(const ViewOptions& view) override;
    void AddTabContainer(const ViewOptions& view) override;
    void AddTabPage(const ViewOptions& view) override;
    void EndView() override;

    CMenuItemBase* FindView(MenuViewId id) const override;
    CMenuItemBase* FindAccessibleView(std::uint32_t mask, std::wstring_view progId,
                                      const std::wstring& nameKey) const override;
    MenuItem* FindMenuItem(ParameterId id) const override;
    const CPrimitiveParameter* GetPrimitiveParameter(MemoryKey viewType, ParameterId id) const override;

private:
    static constexpr MenuViewId kRootViewId = 999'999;

    /// The menu of one user interface.
    struct MenuEntry {
        std::wstring progId;
        bool hideNavigation;
        std::unique_ptr<CMenuItemBase> root;
    };

    CMenuItemBase& CurrentView() const override;
    void AddMenuItem(MenuItem item) override;

    template <class View>
    std::unique_ptr<CMenuItemBase> CreateView(const ViewOptions& options);
    const MenuEntry* FindMenuEntry(std::wstring_view progId) const;
    static xml::Document StartLayout(const MenuEntry* entry);

    std::vector<MenuEntry> m_entries;
    CMenuItemBase* m_currentView = nullptr;
    MenuViewId m_lastAutomaticId = 1'000'000;
    std::map<MenuViewId, CMenuItemBase*> m_viewsById;
    std::map<ParameterId, MenuItem*> m_itemsById;
};
