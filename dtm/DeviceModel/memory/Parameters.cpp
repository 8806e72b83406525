#include "dtm/DeviceModel/memory/Parameters.h"

#include "dtm/DeviceModel/common/ModelErrors.h"
#include "dtm/DeviceModel/parameters/ParameterBase.h"

#include <stdexcept>

namespace {

[[noreturn]] void ThrowUnknownMemory()
{
    throw std::runtime_error(GetExceptionText(L"UNKNOWN_VIRTUAL_MEMORY"));
}

} // namespace

bool CParameters::AddMemory(IVirtualMemory& memory, MemoryKey key)
{
    if (!m_memories.try_emplace(key, &memory).second) {
        return false;
    }
    memory.SetOwner(this);
    memory.SetMemoryId(key);
    if (key == kOnlineMemory) {
        m_selected = &memory;
    }
    return true;
}

IParameterBufferAdministration& CParameters::GetSetWithoutOwner(MemoryKey key)
{
    if (key == kOfflineMemory || key == kOnlineMemory) {
        throw std::logic_error("A data set changes only through its owner");
    }
    return GetMemory(key).Images();
}

void CParameters::SelectMemory(MemoryKey key)
{
    m_selected = &GetMemory(key);
}

IVirtualMemory& CParameters::GetMemory(MemoryKey key) const
{
    const auto found = m_memories.find(key);
    if (found == m_memories.end()) {
        ThrowUnknownMemory();
    }
    return *found->second;
}

IVirtualMemory* CParameters::GetSelectedMemory() const
{
    return m_selected;
}

MemoryKey CParameters::GetSelectedKey() const
{
    return GetKeyOfName(Selected().GetName());
}

IVirtualMemory& CParameters::Selected() const
{
    IVirtualMemory* const selected = m_selected;
    if (!selected) {
        ThrowUnknownMemory();
    }
    return *selected;
}

MemoryKey CParameters::GetKeyOfName(const std::wstring& name) const
{
    for (const auto& [key, memory] : m_memories) {
        if (memory->GetName() == name) {
            return key;
        }
    }
    ThrowUnknownMemory();
}

void CParameters::AddParameter(std::unique_ptr<CParameterBase> parameter, ParameterId id)
{
    Selected().AddParameter(std::move(parameter), id);
}

bool CParameters::Contains(ParameterId id) const
{
    return Selected().Contains(id);
}

const CParameterBase* CParameters::GetParameter(ParameterId id) const
{
    return Selected().GetParameter(id);
}

const CParameterBase* CParameters::FindParameter(ParameterId id) const
{
    return GetParameter(id);
}

std::size_t CParameters::GetParameterCount() const
{
    return Selected().GetParameterCount();
}

const CPrimitiveParameter& CParameters::GetPrimitiveParameter(ParameterId id) const
{
    return Selected().GetPrimitiveParameter(id);
}

const CPrimitiveParameter& CParameters::GetNumericParameter(ParameterId id) const
{
    return Selected().GetNumericParameter(id);
}

const CPrimitiveParameter& CParameters::GetEnumParameter(ParameterId id) const
{
    return Selected().GetEnumParameter(id);
}

const CBinaryBuffer& CParameters::GetBuffer(ValueImage image) const
{
    return Selected().GetBuffer(image);
}

IParameterBufferAdministration& CParameters::Images()
{
    return Selected().Images();
}

void CParameters::RefreshParameter(ParameterId id)
{
    Selected().RefreshParameter(id);
}

void CParameters::SetParameterValue(ParameterId id, ByteView bytes)
{
    Selected().SetParameterValue(id, bytes);
}

bool CParameters::IsDeviceValueKnown(ParameterId id) const
{
    return Selected().IsDeviceValueKnown(id);
}

std::chrono::sys_seconds CParameters::GetDeviceValueTime(ParameterId id) const
{
    return Selected().GetDeviceValueTime(id);
}

bool CParameters::IsValueModified(ParameterId id) const
{
    return Selected().IsValueModified(id);
}

void CParameters::ForgetDeviceValue(ParameterId id)
{
    Selected().ForgetDeviceValue(id);
}

const std::wstring& CParameters::GetName() const
{
    return Selected().GetName();
}

bool CParameters::IsOnline() const
{
    return Selected().IsOnline();
}

Threading::CCriticalSection& CParameters::GetLock() const
{
    return m_lock;
}

void CParameters::SetOwner(IParameters*)
{
    // The sets keep this object as their owner.
}

void CParameters::SetMemoryId(MemoryKey key)
{
    Selected().SetMemoryId(key);
}

MemoryKey CParameters::GetMemoryId() const
{
    return Selected().GetMemoryId();
}

std::vector<ParameterId> CParameters::GetParameterIds() const
{
    return Selected().GetParameterIds();
}

std::vector<ParameterId> CParameters::GetDifferingParameterIds(const IVirtualMemory& other) const
{
    return Selected().GetDifferingParameterIds(other);
}

std::vector<ParameterId> CParameters::GetModifiedParameterIds() const
{
    return Selected().GetModifiedParameterIds();
}

std::vector<ParameterId> CParameters::GetReadableParameterIds() const
{
    return Selected().GetReadableParameterIds();
}

std::vector<ParameterId> CParameters::GetHookedParameterIds() const
{
    return Selected().GetHookedParameterIds();
}

void CParameters::SetMenuBuilder(IMenuBuilder* builder)
{
    Selected().SetMenuBuilder(builder);
}

void CParameters::ActivateParameterHooks(bool activate)
{
    Selected().ActivateParameterHooks(activate);
}

void CParameters::SetUIManager(IUIManager* manager)
{
    Selected().SetUIManager(manager);
}

IUIManager* CParameters::GetUIManager() const
{
    return Selected().GetUIManager();
}

void CParameters::RegisterControl(const std::wstring& controlKey)
{
    Selected().RegisterControl(controlKey);
}

const std::vector<std::wstring>& CParameters::GetRegisteredControls() const
{
    return Selected().GetRegisteredControls();
}

void CParameters::SetNotificationFilter(INotificationFilter* filter)
{
    Selected().SetNotificationFilter(filter);
}

void CParameters::NotifyChange(ParameterEvent event, ParameterId id)
{
    Selected().NotifyChange(event, id);
}

void CParameters::NotifyChangeText(ParameterEvent event, const std::wstring& text)
{
    Selected().NotifyChangeText(event, text);
}

void CParameters::SetValueLimits(const IValueLimits* limits)
{
    Selected().SetValueLimits(limits);
}

const IValueLimits* CParameters::GetValueLimits() const
{
    return Selected().GetValueLimits();
}
