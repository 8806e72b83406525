#pragma once

#include "dtm/DeviceModel/parameters/ParameterBase.h"
#include "dtm/DeviceModel/parameters/ValueLimits.h"
#include "dtm/DeviceModel/values/ValueWrapper.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

enum class ParameterHandling : std::int32_t { Read, Write, ReadWrite, None };

/// The direction of a parameter that is cyclic process data, as the master sees it.
enum class ParameterCategory : std::int32_t { None, Input, Output };

/// A parameter with a value. The value itself lies in the images of the parameter's set, behind the value wrapper.
class CPrimitiveParameter : public CParameterBase, public IParameterAction {
public:
    ValueType GetValueType() const { return m_valueType; }
    const CValueWrapper& GetValueWrapper() const override { return *m_wrapper; }
    CValueWrapper& GetValueWrapper() { return *m_wrapper; }
    /// Sets the value to its default.
    virtual void Initialize() = 0;

    void SetValueBytes(ByteView bytes) override;
    std::size_t GetValueSize() const override { return m_wrapper->GetSize(); }
    ByteView GetValueBytes() const override { return m_wrapper->GetData(); }
    const std::uint8_t* GetValuePointer() const override { return m_wrapper->GetData().data(); }
    /// Texts and arrays travel as they are stored. Numbers are reversed, to travel most significant byte first.
    bool TravelsInStoredOrder() const { return !m_wrapper->IsNumericType(); }

    std::wstring GetEngineeringValue() const override { return m_wrapper->ToString(); }
    std::wstring GetUnit() const override;
    const std::wstring& GetUnitKey() const { return *m_unitKey; }
    void SetUnitKey(std::wstring_view key);
    /// The parameter whose value names the unit where there is no unit key, or null.
    const CPrimitiveParameter* GetUnitParameter() const { return m_unitParameter; }
    void SetUnitParameter(const CPrimitiveParameter* parameter);

    ParameterHandling GetHandling() const { return m_handling; }
    void SetHandling(ParameterHandling handling);
    bool IsReadable() const;
    bool IsWritable() const;
    bool IsVisible() const { return m_visible; }
    void SetVisible(bool visible);
    ParameterCategory GetCategory() const { return m_category; }
    void SetCategory(ParameterCategory category) { m_category = category; }

    /// False while the value held may differ from the device's. The set's owner knows, and only a read teaches it.
    bool IsValueValid() const;
    /// The device may hold something else by now: the set's owner forgets what it knew of it.
    void InvalidateValue();
    /// Whether the value counts where a limit is judged: every value of a set that holds a configuration, and of the
    /// online set only what the device told on the present connection, or what was entered over that.
    bool CountsForLimits() const;
    bool IsRefreshing() const { return m_refreshing; }
    void SetRefreshing(bool refreshing) { m_refreshing = refreshing; }

    /// Reacts to an edit. True when that may have changed more than this value.
    bool Refresh();
    /// Reacts to a value from the device. True when that may have changed more than this value.
    bool ValueReceived();

    void AddHook(std::unique_ptr<IParameterHook> hook) { Tie().hooks.push_back(std::move(hook)); }
    std::span<const std::unique_ptr<IParameterHook>> GetHooks() const;
    bool AreHooksEnabled() const { return m_hooksEnabled; }
    void EnableHooks(bool enable) { m_hooksEnabled = enable; }
    /// Orders the parameters that have hooks.
    std::uint32_t GetSortKey() const { return m_sortKey; }
    void SetSortKey(std::uint32_t key) { m_sortKey = key; }

    void SetValidator(std::unique_ptr<IParameterValidator> validator) { Tie().validator = std::move(validator); }
    void EnableValidation(bool enable) { m_validationEnabled = enable; }
    void EnableValidatorFallback(bool enable) { m_validatorFallback = enable; }
    /// True, leaving the message alone, when there is nothing to object to.
    bool RunValidator(std::wstring& message) const;
    /// The message with which the parameter's own ranges or choices refuse the value that the image holds, or nothing
    /// when they take it.
    virtual std::optional<std::wstring> RefusalOfValue(ValueImage = ValueImage::Working) const { return std::nullopt; }
    /// The same, and then the limits that the set gives the value on the basis: the message with which an entry would
    /// be refused there. The entry asks this, and so does every road that passes the value on to the device as the
    /// DTM's own: a value that came in past the entry, from a stored project or another tool, goes no further.
    std::optional<std::wstring> RefusalOn(const CLimitBasis& basis) const;

    /// A dependent parameter has to be read again when this one changes.
    void AddDependentParameter(CPrimitiveParameter& parameter) { Tie().dependents.push_back(&parameter); }
    std::vector<const CPrimitiveParameter*> GetDependentParameters() const;
    void AddValueListener(IValueListener& listener) { Tie().listeners.push_back(&listener); }

    void SetPreEditAction(MethodId action, IOperations* executor) override;
    MethodId GetPreEditAction() const override { return m_ties ? m_ties->preEditAction : kNoAction; }
    void AddPostEditAction(MethodId action, IOperations* executor) override;
    MethodId GetPostEditAction() const override;
    void SetPreReadAction(MethodId action) override { Tie().preReadAction = action; }
    MethodId GetPreReadAction() const override { return m_ties ? m_ties->preReadAction : kNoAction; }
    void SetPreWriteAction(MethodId action) override { Tie().preWriteAction = action; }
    MethodId GetPreWriteAction() const override { return m_ties ? m_ties->preWriteAction : kNoAction; }
    void SetPostReadAction(MethodId action) override { Tie().postReadAction = action; }
    MethodId GetPostReadAction() const override { return m_ties ? m_ties->postReadAction : kNoAction; }
    void SetPostWriteAction(MethodId action) override { Tie().postWriteAction = action; }
    MethodId GetPostWriteAction() const override { return m_ties ? m_ties->postWriteAction : kNoAction; }

    /// Has `enter` set the value as an entry, and returns its objection, which is empty when the entry is taken. An
    /// entry is stored before it is judged: what was refused is put back, and the windows hear that the set shows what
    /// it showed before. It is judged with the values whose limits it changes, and refused where one of them would then
    /// lie outside its limit. The caller holds the set's lock.
    std::wstring EnterTakingBackRefusal(const Entry& enter);

    /// These two log a failure and answer false; they never throw.
    bool ExecutePreEditAction() const;
    bool ExecutePostEditAction() const;

protected:
    CPrimitiveParameter(std::wstring_view name, IVirtualMemory& memory, ParameterId id, ValueType type,
                        std::unique_ptr<CValueWrapper> wrapper);

private:
    struct EditAction {
        MethodId method;
        IOperations* executor;
    };

    /// What only a few parameters have. It is made when the first of it is given, for each instance has hundreds of
    /// parameters without any.
    struct Ties {
        std::vector<std::unique_ptr<IParameterHook>> hooks;
        std::unique_ptr<IParameterValidator> validator;
        std::vector<CPrimitiveParameter*> dependents;
        std::vector<IValueListener*> listeners;

        IOperations* editExecutor = nullptr;
        MethodId preEditAction = kNoAction;
        std::vector<EditAction> postEditActions;
        MethodId preReadAction = kNoAction;
        MethodId preWriteAction = kNoAction;
        MethodId postReadAction = kNoAction;
        MethodId postWriteAction = kNoAction;
    };

    Ties& Tie();

    /// What the value in the basis' image is refused with for lying outside the limit; nothing for a value that is no
    /// number.
    virtual std::optional<std::wstring> RefusalOutside(const CNumericRange&, ValueImage) const { return std::nullopt; }
    std::optional<std::wstring> RefusalOfEntry() const;

    bool RunHooks(void (IParameterHook::*event)());
    void TellListeners(void (IValueListener::*event)(ParameterId, MemoryKey));
    void Validate(bool logRefusal);
    bool ExecuteEditAction(const EditAction& action, const wchar_t* function) const;

    const ValueType m_valueType;
    const std::unique_ptr<CValueWrapper> m_wrapper;
    const std::wstring* m_unitKey = &PooledText({});
    const CPrimitiveParameter* m_unitParameter = nullptr;
    ParameterHandling m_handling = ParameterHandling::ReadWrite;
    ParameterCategory m_category = ParameterCategory::None;
    bool m_visible = true;

    bool m_refreshing = false;

    std::unique_ptr<Ties> m_ties; ///< Null while there is nothing in it.
    bool m_hooksEnabled = true;
    std::uint32_t m_sortKey = 0;
    bool m_validationEnabled = true;
    bool m_validatorFallback = false;
};
