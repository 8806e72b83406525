#pragma once

#include "dtm/DeviceModel/memory/BinaryBuffer.h"
#include "dtm/DeviceModel/memory/IVirtualMemory.h"
#include "platform/thread/Locks.h"

#include <atomic>
#include <utility>
#include <vector>
#include <optional>

class ICommonServices;

/// One named parameter set: the DTM's image of the device's parameter memory. Its images
/// (IParameterBufferAdministration) are reached only through the CSetWithImages that made it, so that nothing that
/// holds the set can change them.
class CVirtualMemory final : public IVirtualMemory, private IParameterBufferAdministration {
public:
    /// Without a main buffer the set uses one of its own.
    CVirtualMemory(CBinaryBuffer* mainBuffer, ICommonServices& services, std::wstring name, bool online);
    ~CVirtualMemory() override;

    void AddParameter(std::unique_ptr<CParameterBase> parameter, ParameterId id) override;
    bool Contains(ParameterId id) const override;
    const CParameterBase* GetParameter(ParameterId id) const override;
    const CParameterBase* FindParameter(ParameterId id) const override;
    std::size_t GetParameterCount() const override;
    const CPrimitiveParameter& GetPrimitiveParameter(ParameterId id) const override;
    const CPrimitiveParameter& GetNumericParameter(ParameterId id) const override;
    const CPrimitiveParameter& GetEnumParameter(ParameterId id) const override;

    const CBinaryBuffer& GetBuffer(ValueImage image) const override;
    void RefreshParameter(ParameterId id) override;
    void SetParameterValue(ParameterId id, ByteView bytes) override;
    bool IsDeviceValueKnown(ParameterId id) const override;
    std::chrono::sys_seconds GetDeviceValueTime(ParameterId id) const override;
    void ForgetDeviceValue(ParameterId id) override;
    bool IsValueModified(ParameterId id) const override;

    const std::wstring& GetName() const override;
    bool IsOnline() const override;
    Threading::CCriticalSection& GetLock() const override;
    void SetOwner(IParameters* owner) override;
    void SetMemoryId(MemoryKey key) override;
    MemoryKey GetMemoryId() const override;

    std::vector<ParameterId> GetParameterIds() const override;
    std::vector<ParameterId> GetDifferingParameterIds(const IVirtualMemory& other) const override;
    std::vector<ParameterId> GetModifiedParameterIds() const override;
    std::vector<ParameterId> GetReadableParameterIds() const override;
    std::vector<ParameterId> GetHookedParameterIds() const override;
    void SetMenuBuilder(IMenuBuilder* builder) override;
    void ActivateParameterHooks(bool activate) override;

    void SetUIManager(IUIManager* manager) override;
    IUIManager* GetUIManager() const override;
    void RegisterControl(const std::wstring& controlKey) override;
    const std::vector<std::wstring>& GetRegisteredControls() const override;
    void SetNotificationFilter(INotificationFilter* filter) override;
    void NotifyChange(ParameterEvent event, ParameterId id) override;
    void NotifyChangeText(ParameterEvent event, const std::wstring& text) override;
    void SetValueLimits(const IValueLimits* limits) override { m_limits = limits; }
    const IValueLimits* GetValueLimits() const override { return m_limits; }

private:
    friend class CSetWithImages;

    CBinaryBuffer& GetImage(ValueImage image) override;
    CPrimitiveParameter& GetParameterToChange(ParameterId id) override;
    void WriteValueBytes(ValueImage image, std::size_t offset, ByteView bytes) override;
    void StoreParameterValue(ParameterId id, ByteView bytes) override;
    void DivertDeviceValues(IDeviceValueIntake* intake) override;
    void CreateShadow() override;
    bool AcceptChanges() override;
    bool RevertToShadow() override;
    bool IsModified() const override;
    void CopyBufferTo(CBinaryBuffer& target) const override;
    void CopyBufferFrom(const CBinaryBuffer& source) override;

    IParameterBufferAdministration& Images() override { return *this; }
    std::vector<ParameterId> SelectIds(const auto& predicate) const;
    void ForEachEnabledHook(const auto& action) const;
    void LogDuplicate(ParameterId id) const;

    ICommonServices& m_services;
    const std::wstring m_name;
    const bool m_online;
    IParameters* m_owner = nullptr;
    MemoryKey m_memoryId = 0;
    mutable Threading::CCriticalSection m_lockWithoutOwner;

    CBinaryBuffer m_ownBuffer;
    CBinaryBuffer* m_mainBuffer;
    std::optional<CBinaryBuffer> m_shadow;

    /// In the order of the ids: a sorted array takes a fraction of a map's memory, and is only read once filled.
    using IdAndParameter = std::pair<ParameterId, std::unique_ptr<CParameterBase>>;
    std::vector<IdAndParameter> m_parameters;
    // A parameter whose id was given to another stays alive here, because others may point to it.
    std::vector<std::unique_ptr<CParameterBase>> m_replacedParameters;
    std::vector<ParameterId> m_registrationOrder;

    IUIManager* m_uiManager = nullptr;
    const IValueLimits* m_limits = nullptr;
    std::vector<std::wstring> m_controlKeys;
    std::atomic<INotificationFilter*> m_filter = nullptr;
    IDeviceValueIntake* m_intake = nullptr;
};

/// A parameter set as its maker holds it: the set, which anybody may be handed, and its images, which the maker hands
/// to the set's owner and to nobody else.
class CSetWithImages {
public:
    /// Without a main buffer the set uses one of its own.
    CSetWithImages(CBinaryBuffer* mainBuffer, ICommonServices& services, std::wstring name, bool online)
        : m_set(mainBuffer, services, std::move(name), online)
    {
    }

    CVirtualMemory& Set() { return m_set; }
    IParameterBufferAdministration& Images() { return m_set; }

private:
    CVirtualMemory m_set;
};
