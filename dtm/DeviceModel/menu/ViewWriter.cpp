#include "dtm/DeviceModel/menu/ViewWriter.h"

#include "dtm/DeviceModel/common/LookupService.h"
#include "dtm/DeviceModel/menu/ParameterControls.h"
#include "dtm/DeviceModel/methods/Operations.h"
#include "dtm/DeviceModel/parameters/NumericParameter.h"
#include "dtm/DeviceModel/startup/ModulePaths.h"
#include "dtm/DeviceModel/ui/BrandingManager.h"
#include "dtm/foundation/errors/Catch.h"
#include "dtm/foundation/text/LanguageSupport.h"
#include "platform/text/Format.h"
#include "platform/thread/Locks.h"

namespace {

xml::Node FindOrAddViewElement(const CMenuItemBase& view, const xml::Node& parent)
{
    if (const xml::Node existing = parent.Select(text::Format(L"./GenericView[@viewId='%u']", view.GetViewId()))) {
        return existing;
    }
    const bool singleColumn = view.GetLayout() == MenuLayout::SingleColumn;
    const xml::Node element = parent.AddElement(
        L"GenericView", {{L"viewId", view.GetViewId()},
                         {L"label", GetLanguageText(view.GetLabel())},
                         {L"layoutManager", singleColumn ? L"SingleColumnLayout" : L"DoubleColumnLayout"}});
    if (view.GetLayout() == MenuLayout::DoubleColumn) {
        element.SetAttribute(L"verticalDivider", view.GetVerticalDivider());
    }
    if (view.GetHelpContextId() >= 0) {
        element.SetAttribute(L"helpContextId", view.GetHelpContextId());
    }
    return element;
}

/// A view that would look empty shows the device.
bool WantsDevicePicture(const CMenuItemBase& view)
{
    const auto items = view.GetMenuItems();
    return items.empty() || (items.size() == 1 && items[0]->kind == MenuItemKind::Caption && items[0]->options.visible);
}

} // namespace

CMenuItemBase& CViewWriter::WriteView(CMenuItemBase& view, const xml::Node& parent)
{
    if (auto* const container = dynamic_cast<CTabContainerMenuItem*>(&view)) {
        return WriteTabs(*container, parent);
    }
    const CAutoLock lock(m_memory.GetLock());
    WriteControls(view, FindOrAddViewElement(view, parent));
    return view;
}

CMenuItemBase& CViewWriter::WriteTabs(CTabContainerMenuItem& container, const xml::Node& parent)
{
    CMenuItemBase* last = &container;
    if (!container.GetPages().empty()) {
        const xml::Node tabs = parent.AddElement(L"TabbedContainer", {{L"viewId", container.GetViewId()}});
        for (const auto& page : container.GetPages()) {
            if (page->IsVisible()) {
                last = &WriteView(*page, tabs);
            }
        }
    }
    return *last;
}

void CViewWriter::WriteControls(const CMenuItemBase& view, const xml::Node& element)
{
    m_newRow = true;
    m_secondColumn = false;
    for (const auto& item : view.GetMenuItems()) {
        if (!item->options.visible) {
            continue;
        }
        if (item->kind == MenuItemKind::ColumnBreak) {
            m_secondColumn = true;
        } else if (item->kind == MenuItemKind::RowBreak) {
            m_newRow = true;
            m_secondColumn = false;
        } else {
            const xml::Node control = BuildControlXml(*item, element);
            if (item->kind != MenuItemKind::CustomDialog) {
                BuildLocationXml(view, control);
            }
            m_newRow = false;
        }
    }
    if (WantsDevicePicture(view)) {
        BuildLocationXml(view, BuildDevicePictureXml(element));
    }
}

xml::Node CViewWriter::BuildControlXml(const MenuItem& item, const xml::Node& view) const
{
    switch (item.kind) {
    case MenuItemKind::Parameter:
        return BuildParameterControlXml(m_memory.GetParameter(item.parameterId), item, view);
    case MenuItemKind::ReferencedParameter:
        return BuildParameterControlXml(GetParameterByReference(m_memory, item.parameterId, item.indexPath), item,
                                        view);
    case MenuItemKind::Method:
        return BuildMethodControlXml(item.text, view);
    case MenuItemKind::Caption:
        return view.AddElement(L"FdtCaptionControl", {{L"label", item.text}});
    case MenuItemKind::StaticText:
        return view.AddElement(L"FdtStaticTextControl", {{L"staticText", item.text}});
    case MenuItemKind::Image:
        return BuildImageControlXml(item.text, L"", view);
    case MenuItemKind::FloatBar:
        return BuildFloatBarControlXml(item, view);
    case MenuItemKind::CustomDialog:
        return view.AddElement(L"FdtCustomDialogControl", {{L"tag", item.parameterId}});
    default:
        return nullptr;
    }
}

xml::Node CViewWriter::BuildMethodControlXml(const std::wstring& name, const xml::Node& view) const
{
    const IMethod* const method = m_operations ? m_operations->FindMethodByName(name) : nullptr;
    if (!method || !method->IsAvailable()) {
        return nullptr;
    }
    const std::uint32_t actionId =
        PassOn(L"CMenuBuilder::BuildMethodControlXml", [&] { return m_lookup.GetIDForName(name); });
    const std::optional<std::wstring> iconKey = method->GetIconKey();
    const std::optional<std::wstring> textKey = method->GetButtonTextKey();

    const xml::Node button =
        view.AddElement(iconKey || textKey ? L"FdtLabelButtonControl" : L"FdtButtonControl", {{L"tag", name}});
    if (iconKey) {
        button.SetAttribute(L"icon", MakeAbsolutePath(GetLanguageText(*iconKey)));
    }
    if (textKey) {
        button.SetAttribute(L"buttonText", GetLanguageText(*textKey));
    }
    button.SetAttribute(L"actionId", actionId);
    return button;
}

xml::Node CViewWriter::BuildFloatBarControlXml(const MenuItem& item, const xml::Node& view) const
{
    if (!dynamic_cast<const CNumericParameter*>(m_memory.GetParameter(item.parameterId))) {
        return nullptr;
    }
    return view.AddElement(L"FdtFloatBarControl", {{L"tag", item.parameterId},
                                                   {L"horizontalBar", item.horizontalBar},
                                                   {L"showInstanceDatasetIcon", item.options.datasetIcon}});
}

xml::Node CViewWriter::BuildDevicePictureXml(const xml::Node& view) const
{
    return m_branding ? BuildImageControlXml(m_branding->GetLargeDevicePicturePath({}), L"", view) : nullptr;
}

void CViewWriter::BuildLocationXml(const CMenuItemBase& view, const xml::Node& control) const
{
    if (control && view.GetLayout() == MenuLayout::DoubleColumn) {
        control.AddElement(L"Location", {{L"newRow", m_newRow}, {L"column", m_secondColumn}});
    }
}
