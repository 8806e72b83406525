#include "dtm/DeviceModel/memory/VirtualMemory.h"

#include "dtm/DeviceModel/common/CommonServices.h"
#include "dtm/DeviceModel/memory/Parameters.h"
#include "dtm/DeviceModel/parameters/PrimitiveParameter.h"
#include "dtm/foundation/text/Conversions.h"
#include "dtm/foundation/text/LanguageSupport.h"
#include "dtm/ports/IUIManager.h"
#include "platform/text/Format.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace {

/// The id of the variables that methods keep for themselves.
constexpr ParameterId kUnknownAddress = std::numeric_limits<ParameterId>::max();

const CPrimitiveParameter* AsPrimitive(const CParameterBase* parameter)
{
    return dynamic_cast<const CPrimitiveParameter*>(parameter);
}

const CPrimitiveParameter& RequireStorage(const CParameterBase* parameter, bool (CValueWrapper::*suits)() const)
{
    const CPrimitiveParameter* primitive = AsPrimitive(parameter);
    if (!primitive || !(primitive->GetValueWrapper().*suits)()) {
        throw std::exception();
    }
    return *primitive;
}

std::wstring DescribeId(std::wstring_view key, ParameterId id)
{
    return text::Format(GetLanguageText(key), id);
}

} // namespace

CVirtualMemory::CVirtualMemory(CBinaryBuffer* mainBuffer, ICommonServices& services, std::wstring name, bool online)
    : m_services(services),
      m_name(std::move(name)),
      m_online(online),
      m_mainBuffer(mainBuffer ? mainBuffer : &m_ownBuffer)
{
}

CVirtualMemory::~CVirtualMemory() = default;

void CVirtualMemory::AddParameter(std::unique_ptr<CParameterBase> parameter, ParameterId id)
{
    if (Contains(id)) {
        LogDuplicate(id);
    }
    const auto at = std::ranges::lower_bound(m_parameters, id, {}, &IdAndParameter::first);
    if (at != m_parameters.end() && at->first == id) {
        m_replacedParameters.push_back(std::exchange(at->second, std::move(parameter)));
    } else {
        m_parameters.emplace(at, id, std::move(parameter));
    }
    m_registrationOrder.push_back(id);
}

void CVirtualMemory::LogDuplicate(ParameterId id) const
{
    const std::wstring details = DescribeId(L"PARAMETER_ID_DUPLICATE", id);
    if (id == kUnknownAddress) {
        m_services.GetLogger().Log(ModelLogLevel::Warning,
                                   L"Parameter with unknwon address used. Is this is a local varisble in a method?",
                                   details);
    } else {
        m_services.GetLogger().Log(ModelLogLevel::Error, L"Access violation!", details);
    }
}

bool CVirtualMemory::Contains(ParameterId id) const
{
    return FindParameter(id) != nullptr;
}

const CParameterBase* CVirtualMemory::GetParameter(ParameterId id) const
{
    const CParameterBase* parameter = FindParameter(id);
    if (!parameter) {
        m_services.GetLogger().Log(ModelLogLevel::Error, L"Access violation!",
                                   DescribeId(L"PARAMETER_ID_NOT_FOUND", id));
    }
    return parameter;
}

const CParameterBase* CVirtualMemory::FindParameter(ParameterId id) const
{
    const auto found = std::ranges::lower_bound(m_parameters, id, {}, &IdAndParameter::first);
    return found != m_parameters.end() && found->first == id ? found->second.get() : nullptr;
}

std::size_t CVirtualMemory::GetParameterCount() const
{
    return m_registrationOrder.size();
}

const CPrimitiveParameter& CVirtualMemory::GetPrimitiveParameter(ParameterId id) const
{
    const CParameterBase* parameter = GetParameter(id);
    if (!parameter) {
        throw std::runtime_error("Parameter is unknown");
    }
    const CPrimitiveParameter* primitive = AsPrimitive(parameter);
    if (!primitive) {
        m_services.GetLogger().Log(ModelLogLevel::Error, L"Type violation!", parameter->GetName());
        throw std::runtime_error("Parameter is not of type primitive");
    }
    return *primitive;
}

const CPrimitiveParameter& CVirtualMemory::GetNumericParameter(ParameterId id) const
{
    return RequireStorage(FindParameter(id), &CValueWrapper::IsNumericType);
}

const CPrimitiveParameter& CVirtualMemory::GetEnumParameter(ParameterId id) const
{
    return RequireStorage(FindParameter(id), &CValueWrapper::IsEnumerableType);
}

const CBinaryBuffer& CVirtualMemory::GetBuffer(ValueImage image) const
{
    return image == ValueImage::Working && m_shadow ? *m_shadow : *m_mainBuffer;
}

void CVirtualMemory::WriteValueBytes(ValueImage image, std::size_t offset, ByteView bytes)
{
    GetImage(image).Write(bytes, offset);
}

CBinaryBuffer& CVirtualMemory::GetImage(ValueImage image)
{
    return const_cast<CBinaryBuffer&>(std::as_const(*this).GetBuffer(image));
}

CPrimitiveParameter& CVirtualMemory::GetParameterToChange(ParameterId id)
{
    // The parameters are the set's own: it hands them out to read, and its owner to change.
    return const_cast<CPrimitiveParameter&>(std::as_const(*this).GetPrimitiveParameter(id));
}

void CVirtualMemory::RefreshParameter(ParameterId id)
{
    if (AsPrimitive(GetParameter(id)) && GetParameterToChange(id).Refresh()) {
        NotifyChange(ParameterEvent::Refreshed, id);
    }
}

void CVirtualMemory::SetParameterValue(ParameterId id, ByteView bytes)
{
    if (!m_intake) {
        StoreParameterValue(id, bytes);
        return;
    }
    // Its owner stores it, and stamps it then, or keeps it aside.
    m_intake->Take(id, bytes);
}

void CVirtualMemory::StoreParameterValue(ParameterId id, ByteView bytes)
{
    CPrimitiveParameter& parameter = GetParameterToChange(id);
    const bool changed = !std::ranges::equal(bytes, parameter.GetValueBytes());
    parameter.SetValueBytes(bytes);
    parameter.SetChangeTime(CParameterBase::Now());

    NotifyChange(ParameterEvent::ValueSet, id);
    if (changed) {
        for (const CPrimitiveParameter* dependent : parameter.GetDependentParameters()) {
            NotifyChange(ParameterEvent::ValueSet, dependent->GetId());
        }
    }
}

void CVirtualMemory::DivertDeviceValues(IDeviceValueIntake* intake)
{
    m_intake = intake;
}

bool CVirtualMemory::IsDeviceValueKnown(ParameterId id) const
{
    return !m_intake || m_intake->Knows(id);
}

std::chrono::sys_seconds CVirtualMemory::GetDeviceValueTime(ParameterId id) const
{
    const std::optional<std::chrono::sys_seconds> learnt = m_intake ? m_intake->LearntAt(id) : std::nullopt;
    return learnt ? *learnt : GetParameter(id)->GetChangeTime();
}

void CVirtualMemory::ForgetDeviceValue(ParameterId id)
{
    if (m_intake) {
        m_intake->Forget(id);
    }
}

bool CVirtualMemory::IsValueModified(ParameterId id) const
{
    const CValueWrapper& value = GetPrimitiveParameter(id).GetValueWrapper();
    const std::optional<ByteView> applied = m_intake ? m_intake->AppliedValue(id) : std::nullopt;
    if (!applied) {
        return !value.IsEqualToShadow();
    }
    return !std::ranges::equal(*applied, GetBuffer(ValueImage::Working).View(value.GetOffset(), value.GetSize()));
}

const std::wstring& CVirtualMemory::GetName() const
{
    return m_name;
}

bool CVirtualMemory::IsOnline() const
{
    return m_online;
}

Threading::CCriticalSection& CVirtualMemory::GetLock() const
{
    return m_owner ? m_owner->GetLock() : m_lockWithoutOwner;
}

void CVirtualMemory::SetOwner(IParameters* owner)
{
    m_owner = owner;
}

void CVirtualMemory::SetMemoryId(MemoryKey key)
{
    m_memoryId = key;
}

MemoryKey CVirtualMemory::GetMemoryId() const
{
    return m_memoryId;
}

/// The ids of the parameters with a value that satisfy the predicate, ascending.
std::vector<ParameterId> CVirtualMemory::SelectIds(const auto& predicate) const
{
    std::vector<ParameterId> ids;
    for (const auto& [id, parameter] : m_parameters) {
        const CPrimitiveParameter* primitive = AsPrimitive(parameter.get());
        if (primitive && predicate(*primitive)) {
            ids.push_back(id);
        }
    }
    return ids;
}

std::vector<ParameterId> CVirtualMemory::GetParameterIds() const
{
    return m_registrationOrder;
}

std::vector<ParameterId> CVirtualMemory::GetDifferingParameterIds(const IVirtualMemory& other) const
{
    return SelectIds([&](const CPrimitiveParameter& parameter) {
        return !parameter.GetValueWrapper().IsEqual(other.GetPrimitiveParameter(parameter.GetId()).GetValueWrapper());
    });
}

std::vector<ParameterId> CVirtualMemory::GetModifiedParameterIds() const
{
    return SelectIds(
        [](const CPrimitiveParameter& parameter) { return !parameter.GetValueWrapper().IsEqualToShadow(); });
}

std::vector<ParameterId> CVirtualMemory::GetReadableParameterIds() const
{
    return SelectIds([](const CPrimitiveParameter& parameter) { return parameter.IsReadable(); });
}

std::vector<ParameterId> CVirtualMemory::GetHookedParameterIds() const
{
    auto ids = SelectIds([](const CPrimitiveParameter& parameter) { return !parameter.GetHooks().empty(); });
    std::ranges::stable_sort(ids, std::greater{},
                             [this](ParameterId id) { return GetPrimitiveParameter(id).GetSortKey(); });
    return ids;
}

void CVirtualMemory::ForEachEnabledHook(const auto& action) const
{
    const auto hooked = SelectIds([](const CPrimitiveParameter& parameter) { return parameter.AreHooksEnabled(); });
    for (const ParameterId id : hooked) {
        for (const auto& hook : GetPrimitiveParameter(id).GetHooks()) {
            action(*hook);
        }
    }
}

void CVirtualMemory::SetMenuBuilder(IMenuBuilder* builder)
{
    ForEachEnabledHook([builder](IParameterHook& hook) {
        hook.SetMenuBuilder(builder);
        hook.OnRefresh();
    });
}

void CVirtualMemory::ActivateParameterHooks(bool activate)
{
    ForEachEnabledHook(std::mem_fn(activate ? &IParameterHook::OnRefresh : &IParameterHook::OnValueReceived));
}

void CVirtualMemory::SetUIManager(IUIManager* manager)
{
    m_uiManager = manager;
}

IUIManager* CVirtualMemory::GetUIManager() const
{
    return m_uiManager;
}

void CVirtualMemory::RegisterControl(const std::wstring& controlKey)
{
    m_controlKeys.push_back(controlKey);
}

const std::vector<std::wstring>& CVirtualMemory::GetRegisteredControls() const
{
    return m_controlKeys;
}

void CVirtualMemory::SetNotificationFilter(INotificationFilter* filter)
{
    m_filter = filter;
}

void CVirtualMemory::NotifyChange(ParameterEvent event, ParameterId id)
{
    if (!m_uiManager) {
        return;
    }
    INotificationFilter* const filter = m_filter;
    for (const std::wstring& control : m_controlKeys) {
        if (!filter || filter->Accepts(id, control)) {
            m_uiManager->NotifyControl(control, static_cast<NotificationKind>(event), text::ToString(id));
        }
    }
}

void CVirtualMemory::NotifyChangeText(ParameterEvent event, const std::wstring& text)
{
    if (!m_uiManager) {
        return;
    }
    try {
        NotifyChange(event, CConversions::to_uint(text));
    } catch (...) {
        for (const std::wstring& control : m_controlKeys) {
            m_uiManager->NotifyControl(control, static_cast<NotificationKind>(event), text);
        }
    }
}

void CVirtualMemory::CreateShadow()
{
    m_shadow = *m_mainBuffer;
}

bool CVirtualMemory::AcceptChanges()
{
    if (!m_shadow) {
        return false;
    }
    CreateShadow();
    ActivateParameterHooks(true);
    return true;
}

bool CVirtualMemory::RevertToShadow()
{
    if (!IsModified()) {
        return false;
    }
    *m_mainBuffer = *m_shadow;
    return true;
}

bool CVirtualMemory::IsModified() const
{
    return m_shadow && *m_shadow != *m_mainBuffer;
}

void CVirtualMemory::CopyBufferTo(CBinaryBuffer& target) const
{
    target = m_shadow ? *m_shadow : *m_mainBuffer;
}

void CVirtualMemory::CopyBufferFrom(const CBinaryBuffer& source)
{
    GetImage(ValueImage::Working) = source;
}
