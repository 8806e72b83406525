/*
 * Keeps one menu tree for each AddMenuEntry call and generates the XML layouts from these trees on
 * request. Building works through m_currentView: AddMenuEntry sets it to a new root, adding a view
 * moves it down, and EndView moves it back up. A request finds the tree by its progId, reduces the
 * user to a mask of rights, lets a writer fill a fresh copy of the template and translates the
 * result. The trees own views and items; the current view and both id maps only point into them.
 */
#include "dtm/DeviceModel/menu/MenuBuilder.h"

#include "dtm/DeviceModel/common/CommonServices.h"
#include "dtm/DeviceModel/memory/Parameters.h"
#include "dtm/DeviceModel/menu/NavigationWriter.h"
#include "dtm/DeviceModel/menu/ViewWriter.h"
#include "dtm/DeviceModel/parameters/PrimitiveParameter.h"
#include "dtm/foundation/errors/Catch.h"
#include "dtm/foundation/text/Translator.h"
#include "dtm/foundation/xml/XMLLoader.h"
#include "dtm/ports/IUserInfo.h"
#include "platform/text/Format.h"

#include <algorithm>

namespace {

// The layout without any menu content. It is also the answer, untranslated, when a view cannot be
// delivered.
constexpr const wchar_t* kTemplate =
    L"<UILayoutDescription><NavigationArea/><ApplicationArea enableIconTooltip='1'>\t"
    L"<GenericView viewId='0' layoutManager='SingleColumnLayout'/></ApplicationArea></UILayoutDescription>";

// A level gives exactly one bit and does not include the lower levels. A view meant for operators
// and maintenance therefore needs both bits, 0x02 | 0x04 = 0x06.
std::uint32_t RightsOfLevel(UserLevel level)
{
    switch (level) {
    case UserLevel::Observer:
        return MenuRights::kObserver;
    case UserLevel::Operator:
        return MenuRights::kOperator;
    case UserLevel::Maintenance:
        return MenuRights::kMaintenance;
    case UserLevel::PlanningEngineer:
        return MenuRights::kPlanningEngineer;
    }
    return 0;
}

std::uint32_t RightsOf(const IUserInfo& user)
{
    std::uint32_t mask = RightsOfLevel(user.GetUserLevel());
    // The bits are added one after the other, so a throw keeps those gathered before it, at least
    // the one of the user level.
    try {
        mask |= user.IsAdministrator() ? MenuRights::kAdministrator : 0;
        mask |= user.IsOEMService() ? MenuRights::kOemService : 0;
    } catch (const CBaseException&) {
        // The frame has not named a user yet.
    }
    return mask;
}

// Fills in rights only where a view has none, but goes on below views that have their own. With
// rights 0x3F, a view with 0x04 keeps 0x04, while its child with 0 gets 0x3F and not 0x04. Tab
// pages are not children, so they are not reached.
void InheritRights(CMenuItemBase& view, std::uint32_t rights)
{
    if (view.GetRights() == 0) {
        view.AddRights(rights);
    }
    for (const auto& child : view.GetChildren()) {
        InheritRights(*child, rights);
    }
}

std::wstring Translated(const xml::Document& layout)
{
    CTranslator::TranslateAttributeValues(layout);
    return layout.Xml();
}

template <class Map>
typename Map::mapped_type FindIn(const Map& map, typename Map::key_type key)
{
    const auto found = map.find(key);
    return found != map.end() ? found->second : nullptr;
}

} // namespace

xml::Document CMenuBuilder::StartLayout(const MenuEntry* entry)
{
    const xml::Document layout = LoadXml(kTemplate, kValidate);
    if (entry) {
        layout.Root().SetAttribute(L"progId", entry->progId);
        layout.Select(L"//NavigationArea").SetAttribute(L"hide", entry->hideNavigation);
    }
    return layout;
}

std::wstring CMenuBuilder::GetLayoutDescription(const IUserInfo& user, std::wstring_view progId, MemoryKey viewType)
{
    const CNavigationWriter writer(m_environment.parameters.GetMemory(viewType), RightsOf(user));
    const MenuEntry* const entry = FindMenuEntry(progId);
    const xml::Document layout = StartLayout(entry);
    if (entry) {
        // A failure while entries are written is confined to this step; the layout is still pruned
        // and returned with the entries written so far.
        CatchAndLog(Here(), [&] { writer.WriteEntries(*entry->root, layout.Select(L"//NavigationArea")); });
    }
    // The application area still holds just the template's empty view 0. So an entry for view 0
    // with nothing left below it goes, while one for view 5 finds no view and stays.
    CNavigationWriter::Prune(layout.Select(L"//NavigationArea"), layout.Select(L"//ApplicationArea"));
    return Translated(layout);
}

std::wstring CMenuBuilder::GetViewLayout(const IUserInfo& user, std::wstring_view progId, MemoryKey viewType,
                                         MenuViewId viewId)
{
    CViewWriter writer(m_environment.parameters.GetMemory(viewType), m_environment.operations,
                       m_environment.commonServices.GetLookup(), GetBrandingManager());
    const std::uint32_t rights = RightsOf(user);
    const MenuEntry* const entry = FindMenuEntry(progId);
    // Only the rights of the requested view count here, not those of the views above it.
    CMenuItemBase* const view = entry ? entry->root->FindAccessible(viewId, rights) : nullptr;

    // Set before anything can fail, and replaced only when the translated layout is complete. A
    // throw on the way leaves the empty template as the answer.
    std::wstring answer = kTemplate;
    if (view) {
        CatchAndLog(Here(), [&] {
            const xml::Document layout = StartLayout(entry);
            // What a hook adds from now on goes into the view that was asked for last.
            m_currentView = &writer.WriteView(*view, layout.Select(L"//ApplicationArea"));
            answer = Translated(layout);
        });
    }
    return answer;
}

void CMenuBuilder::AddMenuEntry(std::wstring_view progId, bool hideNavigation)
{
    auto root = std::make_unique<CMenuItemBase>(kRootViewId, nullptr, L"", true);
    root->AddRights(MenuRights::kAll);
    // The pointer is taken before the root is moved into the list. It stays valid when m_entries
    // grows, because only the unique_ptr moves and not the view it owns.
    m_currentView = root.get();
    m_entries.push_back({std::wstring(progId), hideNavigation, std::move(root)});
}

const CMenuBuilder::MenuEntry* CMenuBuilder::FindMenuEntry(std::wstring_view progId) const
{
    // Where two entries have the same progId, the first one added is found. The pointer returned
    // refers into m_entries, so it must not be kept across another AddMenuEntry.
    const auto found = std::ranges::find(m_entries, progId, &MenuEntry::progId);
    return found != m_entries.end() ? &*found : nullptr;
}

CMenuItemBase& CMenuBuilder::CurrentView() const
{
    if (!m_currentView) {
        throw CBaseException(Here(), ErrorCode::NotInitialized);
    }
    return *m_currentView;
}

void CMenuBuilder::AddMenuItem(MenuItem item)
{
    // The result is null for a tab container, which drops the item. Items without a parameter have
    // id 0 and are not indexed; a later item with the same id replaces the earlier one in the
    // index, though both stay in their views.
    MenuItem* const kept = CurrentView().AddMenuItem(std::move(item));
    if (kept && kept->parameterId != 0) {
        m_itemsById[kept->parameterId] = kept;
    }
}

template <class View>
std::unique_ptr<CMenuItemBase> CMenuBuilder::CreateView(const ViewOptions& options)
{
    CMenuItemBase& parent = CurrentView();
    // The counter is raised before use, so the first automatic id is 1'000'001, above the id of
    // the roots.
    const MenuViewId id = options.viewId ? *options.viewId : ++m_lastAutomaticId;
    auto view = std::make_unique<View>(id, &parent, options.label, options.visible);
    view->SetHelpContextId(options.helpContextId);

    // An id that already has a name keeps it. A view with neither id nor name gets one made from
    // its number, such as MenuItem1000001; a given id without a name key is registered with the
    // empty key.
    if (INameLookup& lookup = m_environment.commonServices.GetLookup(); !lookup.HasID(id)) {
        const bool nameless = !options.viewId && options.nameKey.empty();
        lookup.AddName(id, nameless ? text::Format(L"MenuItem%d", id) : options.nameKey);
    }
    if (options.viewId) {
        m_viewsById[id] = view.get();
    }
    return view;
}

void CMenuBuilder::AddView(const ViewOptions& view)
{
    // CreateView reads the current view as the parent, so m_currentView may move on only after the
    // child is made and attached.
    m_currentView = &CurrentView().AddChild(CreateView<CMenuItemBase>(view));
}

void CMenuBuilder::AddTabContainer(const ViewOptions& view)
{
    m_currentView = &CurrentView().AddChild(CreateView<CTabContainerMenuItem>(view));
}

void CMenuBuilder::AddTabPage(const ViewOptions& view)
{
    // The container becomes the page's parent, so EndView leads from the page back to it. In any
    // other view no page is created and the current view stays, so there is no page to end.
    if (auto* const container = dynamic_cast<CTabContainerMenuItem*>(&CurrentView())) {
        m_currentView = &container->AddPage(CreateView<CMenuItemBase>(view));
    }
}

void CMenuBuilder::EndView()
{
    CMenuItemBase* const parent = CurrentView().GetParent();
    if (!parent) {
        return;
    }
    // A parent without a parent is the root, so rights are handed out once for a whole top-level
    // branch, after its nested views have been added. Ending a nested view leaves its rights as
    // they are.
    if (!parent->GetParent()) {
        InheritRights(*m_currentView, parent->GetRights());
    }
    m_currentView = parent;
}

CMenuItemBase* CMenuBuilder::FindView(MenuViewId id) const
{
    return FindIn(m_viewsById, id);
}

CMenuItemBase* CMenuBuilder::FindAccessibleView(std::uint32_t mask, std::wstring_view progId,
                                                const std::wstring& nameKey) const
{
    const MenuEntry* const entry = FindMenuEntry(progId);
    // The name is looked up only when the menu exists; an unknown progId gives null without asking
    // the lookup.
    return entry ? entry->root->FindAccessible(m_environment.commonServices.GetLookup().GetIDForName(nameKey), mask)
                 : nullptr;
}

MenuItem* CMenuBuilder::FindMenuItem(ParameterId id) const
{
    return FindIn(m_itemsById, id);
}

const CPrimitiveParameter* CMenuBuilder::GetPrimitiveParameter(MemoryKey viewType, ParameterId id) const
{
    return FindPrimitive(viewType, id);
}
