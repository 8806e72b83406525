#pragma once

#include "dtm/Profibus/gsd/GsdRecords.h"

#include <cstddef>

/// The slots of a modular slave, the modules that fit them, and which module is in which slot.
class IProfibusModuleManager {
public:
    virtual ~IProfibusModuleManager() = default;

    /// The DPV0Configuration document.
    virtual std::wstring GetModuleConfigurationXml() const = 0;
    /// Takes the selected module of each known slot from such a document, and nothing else. False, changing nothing,
    /// while a channel is protected or when a slot is given a module that it does not offer (no module at all it
    /// always takes). Throws, changing nothing, for a text that is not XML and for an id that is no number.
    virtual bool SetModuleConfigurationXml(std::wstring_view xml) = 0;

    virtual std::size_t GetSlotCount() const = 0;
    virtual SlotMap& GetSlots() = 0;
    /// Null for an unknown id.
    virtual CProfibusModuleSlot* GetSlot(SlotId id) = 0;
    /// An id keeps its first slot.
    virtual void AddSlot(SlotId id, const std::vector<ModuleId>& possibleModuleIds, std::wstring_view name,
                         ModuleId selectedModuleId) = 0;

    virtual std::size_t GetModuleCount() const = 0;
    virtual ModuleMap& GetModules() = 0;
    /// Null for an unknown id.
    virtual CProfibusModule* GetModule(ModuleId id) = 0;
    /// An id keeps its first module.
    virtual void AddModule(std::wstring_view name, ModuleId id, std::wstring_view configuration) = 0;

    /// False for an unknown slot. The module need not be known.
    virtual bool SetSelectedModule(SlotId slotId, ModuleId moduleId) = 0;
    /// The modules that are plugged in, in the order of their slots. An empty slot or an unknown module adds none.
    virtual std::vector<const CProfibusModule*> GetSelectedModules() const = 0;

    /// The DP user parameters, in the order of their bytes in the parameterisation.
    virtual const std::vector<ParameterId>& GetUserParameterIds() const = 0;
    virtual void AddUserParameterId(ParameterId id) = 0;
};
