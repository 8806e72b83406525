#pragma once

#include "dtm/DeviceModel/memory/IVirtualMemory.h"
#include "platform/thread/Locks.h"

#include <atomic>
#include <map>

/// The parameter sets of a device model, of which one is selected. A key or a name that no set has throws.
class IParameters {
public:
    virtual ~IParameters() = default;

    /// The set stays the caller's. False when the key is taken. The online set is selected once it is added.
    virtual bool AddMemory(IVirtualMemory& memory, MemoryKey key) = 0;
    virtual IVirtualMemory& GetMemory(MemoryKey key) const = 0;
    /// Null before the first selection.
    virtual IVirtualMemory* GetSelectedMemory() const = 0;
    virtual MemoryKey GetSelectedKey() const = 0;
    virtual Threading::CCriticalSection& GetLock() const = 0;
};

/// Holds the parameter sets and their one lock, and stands for the selected set. Device exchanges store into the
/// selected set and write from it, so anyone else takes the set they need by its key. The selection is the online set
/// but while a transfer moves values: the offline set's owner alone changes it, for that time.
class CParameters final : public IParameters, public IVirtualMemory {
public:
    bool AddMemory(IVirtualMemory& memory, MemoryKey key) override;
    IVirtualMemory& GetMemory(MemoryKey key) const override;
    IVirtualMemory* GetSelectedMemory() const override;
    MemoryKey GetSelectedKey() const override;
    /// The images of a set that has no owner, to change its values: such a set, as the DP user parameters, keeps one
    /// image and nothing beside it. The offline and the online set change only through their owners, so their keys
    /// throw std::logic_error; a key that no set has throws as GetMemory does.
    IParameterBufferAdministration& GetSetWithoutOwner(MemoryKey key);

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
    void SetValueLimits(const IValueLimits* limits) override;
    const IValueLimits* GetValueLimits() const override;

private:
    friend class COfflineSetOwner;
    void SelectMemory(MemoryKey key);

    IParameterBufferAdministration& Images() override;
    IVirtualMemory& Selected() const;
    MemoryKey GetKeyOfName(const std::wstring& name) const;

    std::map<MemoryKey, IVirtualMemory*> m_memories;
    std::atomic<IVirtualMemory*> m_selected = nullptr;
    mutable Threading::CCriticalSection m_lock;
};
