#pragma once

#include "dtm/Profibus/modules/IProfibusModuleManager.h"

class IChannelProtection;

/// The module configuration of one DTM instance. It takes no lock.
class CProfibusModuleManager final : public IProfibusModuleManager {
public:
    /// Without a channel manager no channel is protected.
    void SetChannelManager(IChannelProtection* channels) { m_channels = channels; }

    std::wstring GetModuleConfigurationXml() const override;
    bool SetModuleConfigurationXml(std::wstring_view xml) override;

    std::size_t GetSlotCount() const override { return m_slots.size(); }
    SlotMap& GetSlots() override { return m_slots; }
    CProfibusModuleSlot* GetSlot(SlotId id) override;
    void AddSlot(SlotId id, const std::vector<ModuleId>& possibleModuleIds, std::wstring_view name,
                 ModuleId selectedModuleId) override;

    std::size_t GetModuleCount() const override { return m_modules.size(); }
    ModuleMap& GetModules() override { return m_modules; }
    CProfibusModule* GetModule(ModuleId id) override;
    void AddModule(std::wstring_view name, ModuleId id, std::wstring_view configuration) override;

    bool SetSelectedModule(SlotId slotId, ModuleId moduleId) override;
    std::vector<const CProfibusModule*> GetSelectedModules() const override;

    const std::vector<ParameterId>& GetUserParameterIds() const override { return m_userParameterIds; }
    void AddUserParameterId(ParameterId id) override { m_userParameterIds.push_back(id); }

    /// While a channel is protected, every configuration is refused, whatever it holds.
    bool IsProtected() const;

private:
    IChannelProtection* m_channels = nullptr;
    SlotMap m_slots;
    ModuleMap m_modules;
    std::vector<ParameterId> m_userParameterIds;
};
