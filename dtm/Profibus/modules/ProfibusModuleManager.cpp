#include "dtm/Profibus/modules/ProfibusModuleManager.h"

#include "dtm/Profibus/modules/IChannelProtection.h"
#include "dtm/foundation/text/Conversions.h"
#include "dtm/foundation/xml/XMLLoader.h"

#include <algorithm>

namespace {

void WriteSlot(const xml::Node& list, const CProfibusModuleSlot& slot, bool isProtected)
{
    const xml::Node element = list.AddElement(L"Slot", {{L"slotID", slot.slotId},
                                                        {L"slotName", slot.name},
                                                        {L"selModuleID", slot.selectedModuleId},
                                                        {L"isProtected", isProtected}});
    for (const ModuleId id : slot.possibleModuleIds) {
        element.AddElement(L"PossibleModule", {{L"moduleID", id}});
    }
}

void WriteModule(const xml::Node& list, const CProfibusModule& record)
{
    list.AddElement(L"Module", {{L"moduleID", record.GetId()},
                                {L"moduleName", record.GetName()},
                                {L"moduleConfig", record.GetConfiguration()}});
}

} // namespace

std::wstring CProfibusModuleManager::GetModuleConfigurationXml() const
{
    const bool isProtected = IsProtected();
    const xml::Document document = LoadXml(L"<DPV0Configuration/>");

    const xml::Node slots = document.Root().AddElement(L"SlotList", {{L"listCount", m_slots.size()}});
    for (const auto& [id, slot] : m_slots) {
        WriteSlot(slots, slot, isProtected);
    }
    const xml::Node modules = document.Root().AddElement(L"ModuleList", {{L"listCount", m_modules.size()}});
    for (const auto& [id, record] : m_modules) {
        WriteModule(modules, record);
    }
    return document.Xml();
}

bool CProfibusModuleManager::SetModuleConfigurationXml(std::wstring_view xml)
{
    if (IsProtected()) {
        return false;
    }
    // All is read first, so that a module that its slot does not offer changes no slot: the GSD file names all that
    // the slave can take. A slot may always be left without one.
    std::vector<std::pair<SlotId, ModuleId>> selections;
    for (const xml::Node& slot : LoadXml(xml).SelectAll(L"//Slot")) {
        const SlotId slotId = CConversions::to_long(slot.Attribute(L"slotID"));
        const ModuleId moduleId = CConversions::to_long(slot.Attribute(L"selModuleID"));
        if (const CProfibusModuleSlot* const record = GetSlot(slotId)) {
            const auto& offered = record->possibleModuleIds;
            if (moduleId != kNoModule && std::ranges::find(offered, moduleId) == offered.end()) {
                return false;
            }
            selections.emplace_back(slotId, moduleId);
        }
    }
    for (const auto& [slotId, moduleId] : selections) {
        SetSelectedModule(slotId, moduleId);
    }
    return true;
}

CProfibusModuleSlot* CProfibusModuleManager::GetSlot(SlotId id)
{
    const auto found = m_slots.find(id);
    return found == m_slots.end() ? nullptr : &found->second;
}

void CProfibusModuleManager::AddSlot(SlotId id, const std::vector<ModuleId>& possibleModuleIds, std::wstring_view name,
                                     ModuleId selectedModuleId)
{
    m_slots.try_emplace(id, CProfibusModuleSlot{id, possibleModuleIds, std::wstring(name), selectedModuleId});
}

CProfibusModule* CProfibusModuleManager::GetModule(ModuleId id)
{
    const auto found = m_modules.find(id);
    return found == m_modules.end() ? nullptr : &found->second;
}

void CProfibusModuleManager::AddModule(std::wstring_view name, ModuleId id, std::wstring_view configuration)
{
    m_modules.try_emplace(id, name, id, configuration);
}

bool CProfibusModuleManager::SetSelectedModule(SlotId slotId, ModuleId moduleId)
{
    CProfibusModuleSlot* slot = GetSlot(slotId);
    if (slot) {
        slot->selectedModuleId = moduleId;
    }
    return slot != nullptr;
}

std::vector<const CProfibusModule*> CProfibusModuleManager::GetSelectedModules() const
{
    std::vector<const CProfibusModule*> selected;
    for (const auto& [id, slot] : m_slots) {
        // The record that stands for "no module" exists only to be offered to the user.
        if (slot.selectedModuleId != kNoModule && m_modules.contains(slot.selectedModuleId)) {
            selected.push_back(&m_modules.at(slot.selectedModuleId));
        }
    }
    return selected;
}

bool CProfibusModuleManager::IsProtected() const
{
    return m_channels && m_channels->IsAnyChannelProtected();
}
