#include "ui/toolkit/controls/base/ControlMap.h"

#include "ui/toolkit/layout/LayoutManagers.h"
#include "ui/toolkit/utilities/XmlAccess.h"

void CControlMap::Add(std::unique_ptr<IFdtControl> control, ILayoutManager* layout, int viewId)
{
    if (!control || m_controls.contains(control->GetControlId())) {
        return;
    }
    IFdtControl& added = *control;
    m_controls.emplace(added.GetControlId(), std::move(control));
    try {
        if (layout) {
            layout->AddItem(dynamic_cast<ILayoutItem*>(&added));
        }
    } catch (const std::exception&) {
        // The control still works where it stands.
    }
    added.SetViewId(viewId);
}

IFdtControl* CControlMap::Find(int controlId) const
{
    const auto found = m_controls.find(controlId);
    return found == m_controls.end() ? nullptr : found->second.get();
}

void CControlMap::Clear()
{
    // Destroying a window moves the focus, which makes other controls report to the view: the map must stay whole.
    while (!m_controls.empty()) {
        m_controls.extract(m_controls.begin());
    }
}

void CControlMap::UpdateControls(const std::wstring& controlData) const
{
    const xml::Document document = m_controls.empty() ? nullptr : LoadXmlFromString(controlData);
    if (!document) {
        return;
    }
    std::map<std::wstring, xml::Node> byTag;
    for (const xml::Node& element : document.SelectAll(L"//ControlData[@tag]")) {
        byTag.try_emplace(element.Attribute(L"tag"), element);
    }
    for (const auto& [id, control] : m_controls) {
        if (const auto found = byTag.find(control->GetTag()); found != byTag.end()) {
            control->Update(found->second);
        }
    }
}

void CControlMap::RefreshControls() const
{
    for (const auto& [id, control] : m_controls) {
        control->RefreshEnabled();
    }
}

std::wstring CControlMap::GetListOfControls(int viewId) const
{
    const xml::Document document = LoadXmlFromString(L"<ListOfControls/>");
    const xml::Node list = document.Root();
    list.SetAttribute(L"id", static_cast<unsigned>(viewId));
    for (const auto& [id, control] : m_controls) {
        list.AddElement(L"Control", {{L"tag", control->GetTag()},
                                     {L"showInstanceDatasetIcon", control->GetShowInstanceDatasetIcon()}});
    }
    return document.Xml();
}

ViewSummarizedInfo CControlMap::Summarize(int viewId) const
{
    ViewSummarizedInfo worst{ControlState::Normal, viewId, {}};
    for (const auto& [id, control] : m_controls) {
        if (control->GetState() > worst.state) {
            worst = {control->GetState(), viewId, control->GetTag()};
        }
    }
    return worst;
}
