/*
 * Writes the views of a menu as nested navigation entries and sums up the state of each view's
 * parameters in its entry. Prune is a separate pass over a finished layout that needs no menu
 * tree: it compares the entries with the views in the application area and works from the leaves
 * upwards.
 */
#include "dtm/DeviceModel/menu/NavigationWriter.h"

#include "dtm/DeviceModel/descriptions/ParameterDescriptionBuilder.h"
#include "dtm/DeviceModel/memory/IVirtualMemory.h"
#include "platform/xml/Node.h"

namespace {

/// The dataStatus of an entry.
enum class DataStatus { Valid = 0, Modified = 3, Invalid = 4, Unavailable = 5, InvalidAndModified = 7 };

// The order of the tests ranks the states. Invalid together with modified gives 7 even when a
// later parameter is unavailable; invalid alone with an unavailable one gives 5.
DataStatus Summarize(bool invalid, bool modified, bool unavailable)
{
    if (invalid && modified) {
        return DataStatus::InvalidAndModified;
    }
    if (unavailable) {
        return DataStatus::Unavailable;
    }
    if (invalid) {
        return DataStatus::Invalid;
    }
    return modified ? DataStatus::Modified : DataStatus::Valid;
}

bool ShowsValue(const MenuItem& item)
{
    return item.options.visible && item.parameterId != 0 &&
           (item.kind == MenuItemKind::Parameter || item.kind == MenuItemKind::ReferencedParameter);
}

} // namespace

void CNavigationWriter::WriteEntries(const CMenuItemBase& view, const xml::Node& parent) const
{
    for (const auto& child : view.GetChildren()) {
        // Skipping an entry skips its whole branch, even views below it that the user might see.
        if (!child->IsVisible() || !child->IsAccessible(m_rights)) {
            continue;
        }
        const xml::Node entry = parent.AddElement(
            L"Entry", {{L"label", child->GetLabel()}, {L"assignedApplicationViewId", child->GetViewId()}});
        // Only the root of a menu has no parent, so the tag marks the top-level entries.
        if (!view.GetParent()) {
            entry.SetAttribute(L"tag", L"RootItem");
        }
        WriteStatus(*child, entry);
        WriteEntries(*child, entry);
    }
}

void CNavigationWriter::WriteStatus(const CMenuItemBase& view, const xml::Node& entry) const
{
    const CParameterDescriptionBuilder descriptions(&m_memory);
    bool invalid = false;
    bool modified = false;
    bool unavailable = false;
    std::wstring reason;
    for (const auto& item : view.GetMenuItems()) {
        if (!ShowsValue(*item)) {
            continue;
        }
        const ParameterState state = descriptions.EvaluateParameterState(m_memory.GetParameter(item->parameterId));
        // The last error found supplies the text; a parameter without one keeps the earlier text.
        // This comes before the availability test, so the error of an unavailable parameter is
        // reported too.
        reason = state.semanticError.value_or(reason);
        if (!state.available) {
            unavailable = true;
            break;
        }
        invalid |= state.semanticError.has_value();
        modified |= state.modified;
    }
    entry.SetAttributes(
        {{L"dataStatus", static_cast<int>(Summarize(invalid, modified, unavailable))}, {L"semanticError", reason}});
}

bool CNavigationWriter::Prune(const xml::Node& node, const xml::Node& applicationArea)
{
    bool childless = true;
    for (const xml::Node& child : node.Elements()) {
        // The compound assignment does not short-circuit, so the remaining children are pruned
        // even after one has been kept.
        childless &= Prune(child, applicationArea);
    }
    const std::wstring viewId = node.Attribute(L"assignedApplicationViewId");
    const xml::Node view = applicationArea.Select(L".//GenericView[@viewId=" + xml::Quote(viewId) + L"]");
    // An entry goes only if its view is present and empty. An entry whose view is not in the
    // application area stays.
    if (!childless || !view || view.FirstChild()) {
        return false;
    }
    node.Remove();
    return true;
}
