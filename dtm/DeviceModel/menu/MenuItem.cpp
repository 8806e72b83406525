/*
 * Stores the controls of a view and searches the menu tree depth first. Items are allocated one by
 * one, so pointers to them survive later additions.
 */
#include "dtm/DeviceModel/menu/MenuItem.h"

#include <algorithm>

MenuItem* CMenuItemBase::AddMenuItem(MenuItem item)
{
    return m_items.emplace_back(std::make_unique<MenuItem>(std::move(item))).get();
}

MenuItem* CMenuItemBase::FindMenuItem(ParameterId id) const
{
    const auto found = std::ranges::find(m_items, id, &MenuItem::parameterId);
    return found != m_items.end() ? found->get() : nullptr;
}

CMenuItemBase* CMenuItemBase::FindAccessible(MenuViewId id, std::uint32_t mask)
{
    // A view with the right id but without the rights does not end the search; its children are
    // still tried.
    if (m_id == id && IsAccessible(mask)) {
        return this;
    }
    for (const auto& child : m_children) {
        if (CMenuItemBase* const found = child->FindAccessible(id, mask)) {
            return found;
        }
    }
    return nullptr;
}
