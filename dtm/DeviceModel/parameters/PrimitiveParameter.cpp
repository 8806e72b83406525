/*
 * Carries a parameter's value between the device, the user and the set's images, and tells whoever
 * depends on it. A value from the device enters through SetValueBytes and goes on to
 * ValueReceived. A user's entry goes through EnterTakingBackRefusal, which judges it with
 * RefusalOfEntry, while Refresh is the reaction to an edit. Both reactions run the hooks, then the
 * validator, then the listeners. In them the validator's verdict is at most logged, whereas a
 * refusal by a range or limit undoes an entry. Hooks, actions, listeners and dependents share one
 * Ties record, which stays null until something is put in it.
 */
#include "dtm/DeviceModel/parameters/PrimitiveParameter.h"

#include "dtm/DeviceModel/methods/Operations.h"
#include "dtm/DeviceModel/parameters/EnumParameter.h"
#include "dtm/foundation/errors/Catch.h"
#include "dtm/foundation/log/Logger.h"
#include "dtm/foundation/text/LanguageSupport.h"
#include "platform/text/Format.h"
#include "platform/text/Numbers.h"

#include <algorithm>

// The wrapper must not be null, since the getters dereference it without a check, and it cannot be
// replaced later.
CPrimitiveParameter::CPrimitiveParameter(std::wstring_view name, IVirtualMemory& memory, ParameterId id, ValueType type,
                                         std::unique_ptr<CValueWrapper> wrapper)
    : CParameterBase(name, memory, id, ParameterKind::Primitive), m_valueType(type), m_wrapper(std::move(wrapper))
{
}

// Setters come through here and create the record on first use. Readers test m_ties for null
// instead and answer with a default, so that a mere query allocates nothing.
CPrimitiveParameter::Ties& CPrimitiveParameter::Tie()
{
    if (!m_ties) {
        m_ties = std::make_unique<Ties>();
    }
    return *m_ties;
}

std::span<const std::unique_ptr<IParameterHook>> CPrimitiveParameter::GetHooks() const
{
    // The span looks into the vector itself, so it must not be kept across an AddHook, which may
    // move the elements.
    return m_ties ? std::span(m_ties->hooks) : std::span<const std::unique_ptr<IParameterHook>>();
}

std::vector<const CPrimitiveParameter*> CPrimitiveParameter::GetDependentParameters() const
{
    if (!m_ties) {
        return {};
    }
    return {m_ties->dependents.begin(), m_ties->dependents.end()};
}

void CPrimitiveParameter::SetValueBytes(ByteView bytes)
{
    // Compared before SetData, because GetValueBytes views the stored value and would afterwards
    // show the new bytes.
    const bool changed = !std::ranges::equal(bytes, GetValueBytes());
    // Also when nothing changed: an edit that survived in the shadow would later be committed as the device's value.
    m_wrapper->SetData(bytes);

    const bool wasValid = IsValueValid();
    // Equal bytes still count as news while the set does not know the value as the device's, so
    // hooks, validator and listeners run then too. The Refreshed event needs changed bytes and a
    // hook as well, for it is the hook that may have altered more than this value.
    if (changed || !wasValid) {
        const bool reacted = ValueReceived();
        if (reacted && changed) {
            GetMemory().NotifyChange(ParameterEvent::Refreshed, GetId());
        }
    }
}

bool CPrimitiveParameter::IsValueValid() const
{
    return GetMemory().IsDeviceValueKnown(GetId());
}

void CPrimitiveParameter::InvalidateValue()
{
    GetMemory().ForgetDeviceValue(GetId());
}

bool CPrimitiveParameter::CountsForLimits() const
{
    return !GetMemory().IsOnline() || IsValueValid();
}

std::wstring CPrimitiveParameter::GetUnit() const
{
    // A unit key wins over a unit parameter. With neither, the unit is an empty text.
    if (!m_unitKey->empty()) {
        return GetLanguageText(*m_unitKey);
    }
    // An enumeration gives the text key of its present value, which is translated here; any other
    // parameter gives its value as displayed.
    if (const auto* enumeration = dynamic_cast<const CEnumParameter*>(m_unitParameter)) {
        return GetLanguageText(enumeration->GetTextKey());
    }
    return m_unitParameter ? m_unitParameter->GetEngineeringValue() : std::wstring();
}

void CPrimitiveParameter::SetUnitKey(std::wstring_view key)
{
    // What is kept is a pointer to the pooled text, so the caller's key need not outlive the call.
    ChangeAttribute(m_unitKey, &PooledText(key));
}

void CPrimitiveParameter::SetUnitParameter(const CPrimitiveParameter* parameter)
{
    ChangeAttribute(m_unitParameter, parameter);
}

void CPrimitiveParameter::SetHandling(ParameterHandling handling)
{
    ChangeAttribute(m_handling, handling);
}

bool CPrimitiveParameter::IsReadable() const
{
    return m_handling == ParameterHandling::Read || m_handling == ParameterHandling::ReadWrite;
}

bool CPrimitiveParameter::IsWritable() const
{
    // Written as an exclusion, while IsReadable lists what it accepts: a further handling value
    // would count as writable but not as readable until both are looked at.
    return m_handling != ParameterHandling::Read && m_handling != ParameterHandling::None;
}

void CPrimitiveParameter::SetVisible(bool visible)
{
    ChangeAttribute(m_visible, visible);
}

bool CPrimitiveParameter::Refresh()
{
    const bool hooked = RunHooks(&IParameterHook::OnRefresh);
    const bool hasDependents = m_ties && !m_ties->dependents.empty();
    if (hasDependents) {
        // Each dependent keeps its bytes but no longer counts as known from the device. It is not
        // refreshed in turn, so its own dependents stay as they are.
        for (CPrimitiveParameter* dependent : m_ties->dependents) {
            dependent->InvalidateValue();
        }
    }
    // After an edit a refusal is logged for enumeration types alone; ValueReceived logs it for
    // every type.
    Validate(IsEnumType(m_valueType));
    TellListeners(&IValueListener::OnRefresh);
    return hooked || hasDependents;
}

// Unlike Refresh, this leaves the dependents' values known, and the answer rests on the hooks
// alone.
bool CPrimitiveParameter::ValueReceived()
{
    const bool hooked = RunHooks(&IParameterHook::OnValueReceived);
    Validate(true);
    TellListeners(&IValueListener::OnValueReceived);
    return hooked;
}

/// True when there are hooks, enabled or not.
bool CPrimitiveParameter::RunHooks(void (IParameterHook::*event)())
{
    // A hook must not add another hook to this parameter while the loop runs, as the vector under
    // the span could move.
    const auto hooks = GetHooks();
    if (m_hooksEnabled) {
        for (const auto& hook : hooks) {
            (*hook.*event)();
        }
    }
    return !hooks.empty();
}

void CPrimitiveParameter::TellListeners(void (IValueListener::*event)(ParameterId, MemoryKey))
{
    if (!m_ties) {
        return;
    }
    // Listeners are held as plain pointers and cannot be taken off again, so they must outlive the
    // parameter or at least its last event.
    for (IValueListener* listener : m_ties->listeners) {
        (listener->*event)(GetId(), GetMemory().GetMemoryId());
    }
}

void CPrimitiveParameter::Validate(bool logRefusal)
{
    std::wstring message;
    if (!RunValidator(message) && logRefusal) {
        GetLogger().LogText(message);
    }
}

bool CPrimitiveParameter::RunValidator(std::wstring& message) const
{
    IParameterValidator* validator = m_ties ? m_ties->validator.get() : nullptr;
    if (!validator || !m_validationEnabled) {
        return true;
    }
    // The fallback is asked after a failed check, and then only where it is enabled. If it
    // accepts, the result is true although Check may already have written a message, so go by the
    // result.
    return validator->Check(*this, message) || (m_validatorFallback && validator->Fallback(*this));
}

void CPrimitiveParameter::SetPreEditAction(MethodId action, IOperations* executor)
{
    Ties& ties = Tie();
    ties.editExecutor = executor;
    ChangeAttribute(ties.preEditAction, action);
}

void CPrimitiveParameter::AddPostEditAction(MethodId action, IOperations* executor)
{
    Ties& ties = Tie();
    ties.editExecutor = executor;
    // Each post-edit action keeps its own executor, so one added later does not redirect those
    // before it.
    ties.postEditActions.push_back({action, executor});
    ReportAttributeChange();
}

MethodId CPrimitiveParameter::GetPostEditAction() const
{
    return m_ties && !m_ties->postEditActions.empty() ? m_ties->postEditActions.back().method : kNoAction;
}

bool CPrimitiveParameter::ExecutePreEditAction() const
{
    return !m_ties || ExecuteEditAction({m_ties->preEditAction, m_ties->editExecutor},
                                        L"CPrimitiveParameter::ExecutePreEditAction");
}

std::wstring CPrimitiveParameter::EnterTakingBackRefusal(const Entry& enter)
{
    // An entry writes the working image alone; the applied one may hold something else, which it must keep.
    const ByteView shown = m_wrapper->GetWorkingData();
    // A copy and not the view, because the entry overwrites the bytes that the view shows.
    const std::vector<std::uint8_t> before(shown.begin(), shown.end());
    std::wstring objection = enter(this);
    // An objection from the entry itself is final; the stored value is judged only when there was
    // none.
    if (objection.empty()) {
        objection = RefusalOfEntry().value_or(std::wstring());
    }
    // When the entry was refused before it wrote anything, the bytes are equal, and neither the
    // restore nor the event is needed.
    if (!objection.empty() && !std::ranges::equal(m_wrapper->GetWorkingData(), before)) {
        m_wrapper->SetWorkingData(before);
        GetMemory().NotifyChange(ParameterEvent::ValueSet, GetId());
    }
    return objection;
}

bool CPrimitiveParameter::ExecutePostEditAction() const
{
    if (!m_ties) {
        return true;
    }
    bool succeeded = true;
    for (const EditAction& action : m_ties->postEditActions) {
        // The compound assignment does not short-circuit, so the remaining actions still run after
        // one has failed, and a single failure makes the result false.
        succeeded &= ExecuteEditAction(action, L"CPrimitiveParameter::ExecutePostEditAction");
    }
    return succeeded;
}

bool CPrimitiveParameter::ExecuteEditAction(const EditAction& action, const wchar_t* function) const
{
    // Having nothing to run counts as success, so parameters without an action do not block an
    // edit.
    if (!action.executor || action.method == kNoAction) {
        return true;
    }
    // Stays false if the call throws before the assignment, which is how a logged failure becomes
    // the answer.
    bool started = false;
    StoreAndLog(function, [&] {
        const auto& controls = GetMemory().GetRegisteredControls();
        started = action.executor->StartMethod(action.method, controls.empty() ? std::wstring() : controls.front());
    });
    return started;
}

std::optional<std::wstring> CPrimitiveParameter::RefusalOn(const CLimitBasis& basis) const
{
    // The parameter's own ranges or choices come first, so their message wins when a limit is
    // broken as well.
    if (std::optional<std::wstring> refusal = RefusalOfValue(basis.image)) {
        return refusal;
    }
    const IValueLimits* const limits = GetMemory().GetValueLimits();
    const std::optional<CNumericRange> limit = limits ? limits->LimitOf(GetId(), basis) : std::nullopt;
    return limit ? RefusalOutside(*limit, basis.image) : std::nullopt;
}

std::optional<std::wstring> CPrimitiveParameter::RefusalOfEntry() const
{
    // Only the online set learns what the device told of itself; the offline one holds a configuration, whatever
    // actuator it may reach one day.
    const IVirtualMemory& set = GetMemory();
    const CLimitBasis basis{set, ValueImage::Working, set.IsOnline() ? &set : nullptr, GetId()};
    if (std::optional<std::wstring> refusal = RefusalOn(basis)) {
        return refusal;
    }
    const IValueLimits* const limits = set.GetValueLimits();
    for (const ParameterId bounded : limits ? limits->BoundBy(GetId()) : std::vector<ParameterId>()) {
        // A value that does not count cannot lie outside anything: it is the device's, whatever the set holds.
        const auto* const parameter = dynamic_cast<const CPrimitiveParameter*>(set.FindParameter(bounded));
        // A null pointer from the lookup or the cast makes the loop pass over this parameter, just
        // as a value that does not count does.
        const bool counts = parameter && parameter->CountsForLimits();
        const std::optional<CNumericRange> limit = counts ? limits->LimitOf(bounded, basis) : std::nullopt;
        // The limit is worked out from the working image, which already holds the new entry. If
        // the entry lowers another value's upper limit to 50 while that value stands at 80,
        // RefusalOutside returns a message and the entry is refused, even though it fits its own
        // range.
        if (const std::optional<std::wstring> refusal =
                limit ? parameter->RefusalOutside(*limit, basis.image) : std::nullopt) {
            // A parameter without a label is named by its id in the message.
            const std::wstring label = parameter->GetLabel().empty() ? L"" : GetLanguageText(parameter->GetLabel());
            return text::Format(GetLanguageText(L"EDMERROR_BOUNDED_VALUE_REFUSED"),
                                label.empty() ? text::ToString(bounded) : label, *refusal);
        }
    }
    return std::nullopt;
}
