#pragma once

#include "dtm/DeviceModel/memory/IVirtualMemory.h"
#include "dtm/DeviceModel/parameters/ParameterInterfaces.h"
#include "dtm/foundation/text/TextPool.h"

#include <chrono>

enum class ParameterKind : std::int32_t {
    Unspecified = 0,
    Primitive = 1,
    ReferenceArray = 2,
    ValueStruct = 3,
    ReferenceStruct = 4,
    IndexArray = 5,
    Image = 6,
};

/// The root of the parameter classes: a named member of a parameter set. It has no lock; that of its set covers it.
///
/// The name and the keys are pooled: every instance holds two sets of the same parameters.
class CParameterBase : public ITransmittable, public IRuntimeEvaluation, public IDisplayable {
public:
    using TimeStamp = std::chrono::sys_seconds;

    CParameterBase(const CParameterBase&) = delete;
    CParameterBase& operator=(const CParameterBase&) = delete;

    ParameterId GetId() const { return m_id; }
    const std::wstring& GetName() const { return *m_name; }
    ParameterKind GetKind() const { return m_kind; }
    IVirtualMemory& GetMemory() const { return m_memory; }
    /// Null where there is no single value to point to.
    virtual const std::uint8_t* GetValuePointer() const { return nullptr; }
    virtual std::wstring GetAdditionalDescription() const { return L"<AdditionalDescription/>"; }

    std::wstring GetLabel() const override { return *m_label; }
    void SetLabel(std::wstring_view key);
    std::wstring GetHelp() const override { return *m_help; }
    void SetHelp(std::wstring_view key);

    /// Whether the parameter may be read from and written to the device on its own.
    bool IsDeviceTransferAllowed() const { return m_deviceTransferAllowed; }
    void AllowDeviceTransfer(bool allow) { m_deviceTransferAllowed = allow; }

    /// The clock of the change time.
    static TimeStamp Now();
    /// When the parameter was created, or last given a value from the device.
    TimeStamp GetChangeTime() const { return m_changeTime; }
    void SetChangeTime(TimeStamp time) { m_changeTime = time; }

    /// While this is on, the set announces every change of an attribute.
    void EnableChangeNotification(bool enable) { m_notifyChanges = enable; }

protected:
    CParameterBase(std::wstring_view name, IVirtualMemory& memory, ParameterId id, ParameterKind kind);

    template <class Attribute, class Value>
    void ChangeAttribute(Attribute& attribute, Value&& value)
    {
        attribute = std::forward<Value>(value);
        ReportAttributeChange();
    }

    void ReportAttributeChange();

private:
    const std::wstring* const m_name;
    const ParameterKind m_kind;
    IVirtualMemory& m_memory;
    const ParameterId m_id;
    const std::wstring* m_label = &PooledText({});
    const std::wstring* m_help = m_label;
    TimeStamp m_changeTime = Now();
    bool m_deviceTransferAllowed = true;
    bool m_notifyChanges = false;
};
