#pragma once

#include "dtm/DeviceModel/ui/IUIService.h"
#include "interfaces/ValueType.h"

#include <chrono>
#include <functional>
#include <optional>
#include <string>

class CParameterBase;
class CPrimitiveParameter;
class IVirtualMemory;

namespace xml {
class Node;
}

inline constexpr const wchar_t* kEmptyControlData = L"<ControlData />";

/// Turns a parameter into a ControlData element: all that a control shows and checks about it.
class IParameterDescriptionBuilder {
public:
    virtual ~IParameterDescriptionBuilder() = default;

    /// kEmptyControlData for an unknown id, and after a failure, which is logged.
    virtual std::wstring GetParameterDescription(ParameterId id, bool enabled) const = 0;
    /// Not owned; may be null.
    virtual void SetVirtualMemory(IVirtualMemory* memory) = 0;
    virtual void SetMaxValueAge(std::chrono::seconds age) = 0;

    /// Whether the DTM takes an entry of the parameter, in the set that holds it.
    using EntryRule = std::function<bool(const CPrimitiveParameter&)>;
    /// The rule that the entry asks: a parameter that it refuses is described as not enabled, so that no view offers
    /// what the DTM would refuse. Without one, only the handling decides.
    virtual void SetEntryRule(EntryRule rule) = 0;
};

/// A builder that also tells the type of what it describes.
class ICustomParameterDescriptionBuilder : public IParameterDescriptionBuilder {
public:
    using IParameterDescriptionBuilder::GetParameterDescription;
    virtual std::wstring GetParameterDescription(ParameterId id, ParameterType& type) const = 0;
};

/// What a user has to know about a value beside the value itself.
struct ParameterState {
    /// False for an online value that the set's owner learnt from the device too long ago, or not on this connection.
    bool available = true;
    bool modified = false;
    /// Set when the value fails its checks.
    std::optional<std::wstring> semanticError = {};
};

/// Describes the value types that every bus has. It holds the lock of the set while it does so.
class CParameterDescriptionBuilder : public ICustomParameterDescriptionBuilder {
public:
    explicit CParameterDescriptionBuilder(IVirtualMemory* memory) : m_memory(memory) {}

    std::wstring GetParameterDescription(ParameterId id, bool enabled) const override;
    std::wstring GetParameterDescription(ParameterId id, ParameterType& type) const override;
    void SetVirtualMemory(IVirtualMemory* memory) override { m_memory = memory; }
    void SetMaxValueAge(std::chrono::seconds age) override { m_maxValueAge = age; }
    void SetEntryRule(EntryRule rule) override { m_takesEntry = std::move(rule); }

    ParameterState EvaluateParameterState(CParameterBase* parameter) const;

protected:
    static void AddStringLength(const CPrimitiveParameter& parameter, const xml::Node& element);

private:
    // For the value types that this class does not know.
    virtual void AddCustomAttributes(const CPrimitiveParameter&, const xml::Node&) const {}
    virtual ParameterType GetCustomParameterType(const CPrimitiveParameter&) const { return ParameterType::Other; }

    ParameterType GetParameterType(const CParameterBase* parameter) const;
    void Describe(CParameterBase& parameter, bool enabled, const xml::Node& element) const;
    void AddPrimitiveAttributes(CPrimitiveParameter& parameter, const xml::Node& element) const;
    void AddValueTypePart(const CPrimitiveParameter& parameter, const xml::Node& element) const;

    IVirtualMemory* m_memory;
    std::chrono::seconds m_maxValueAge{10};
    EntryRule m_takesEntry;
};

/// Whether the type is one of the numbers, of at most 32 bits or floating-point, that controls can edit.
bool IsEditableNumberType(ValueType type);
