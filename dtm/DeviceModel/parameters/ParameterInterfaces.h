#pragma once

#include "dtm/DeviceModel/common/ModelTypes.h"

#include <string>

class CPrimitiveParameter;
class CValueWrapper;
class IMenuBuilder;
class IOperations;

/// A value as bytes, in the order in which they are stored.
class ITransmittable {
public:
    virtual ~ITransmittable() = default;
    /// Takes a value that came from the device.
    virtual void SetValueBytes(ByteView bytes) = 0;
    virtual std::size_t GetValueSize() const = 0;
    virtual ByteView GetValueBytes() const = 0;
};

/// A value in its own type. A parameter that can only be read gives its value only to be read.
class IRuntimeEvaluation {
public:
    virtual ~IRuntimeEvaluation() = default;
    virtual const CValueWrapper& GetValueWrapper() const = 0;
};

/// A value as the user reads and types it, and the texts that stand beside it.
class IDisplayable {
public:
    virtual ~IDisplayable() = default;
    virtual std::wstring GetEngineeringValue() const = 0;
    /// False, with the reason in the message, when the text is refused.
    virtual bool SetFromEngineeringValue(const std::wstring& text, std::wstring& message) = 0;
    /// The unit in the current language.
    virtual std::wstring GetUnit() const = 0;
    /// The key of the help text.
    virtual std::wstring GetHelp() const = 0;
    /// The key of the label.
    virtual std::wstring GetLabel() const = 0;
};

inline constexpr MethodId kNoAction = 0;

/// The device methods that run around a user's edit and around a read or write of the parameter.
class IParameterAction {
public:
    virtual ~IParameterAction() = default;
    virtual void SetPreEditAction(MethodId action, IOperations* executor) = 0;
    virtual MethodId GetPreEditAction() const = 0;
    virtual void AddPostEditAction(MethodId action, IOperations* executor) = 0;
    /// The one added last.
    virtual MethodId GetPostEditAction() const = 0;
    virtual void SetPreReadAction(MethodId action) = 0;
    virtual MethodId GetPreReadAction() const = 0;
    virtual void SetPreWriteAction(MethodId action) = 0;
    virtual MethodId GetPreWriteAction() const = 0;
    virtual void SetPostReadAction(MethodId action) = 0;
    virtual MethodId GetPostReadAction() const = 0;
    virtual void SetPostWriteAction(MethodId action) = 0;
    virtual MethodId GetPostWriteAction() const = 0;
};

/// Keeps other parameters or the menu in step with the parameter that owns it.
class IParameterHook {
public:
    virtual ~IParameterHook() = default;
    virtual void SetMenuBuilder(IMenuBuilder* builder) = 0;
    virtual void OnRefresh() = 0;
    virtual void OnValueReceived() = 0;
};

/// Judges whether a parameter's value makes sense.
class IParameterValidator {
public:
    virtual ~IParameterValidator() = default;
    virtual bool Check(const CPrimitiveParameter& parameter, std::wstring& message) = 0;
    /// A second verdict on a value that failed the check, where the parameter allows one.
    virtual bool Fallback(const CPrimitiveParameter& parameter) = 0;
};

/// Hears of a parameter's new values.
class IValueListener {
public:
    virtual ~IValueListener() = default;
    virtual void OnRefresh(ParameterId id, MemoryKey memory) = 0;
    virtual void OnValueReceived(ParameterId id, MemoryKey memory) = 0;
};
