#pragma once

#include "dtm/DeviceModel/common/ModelTypes.h"
#include "interfaces/Protocol.h"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CBinaryBuffer;
class CParameterBase;
class CPrimitiveParameter;
class IMenuBuilder;
class IParameters;
class IUIManager;
class IValueLimits;

namespace Threading {
class CCriticalSection;
}

/// What a parameter set tells the user interfaces about one of its parameters.
enum class ParameterEvent : std::int32_t {
    ValueSet = ToWire(NotificationKind::ValueSet),
    Written = ToWire(NotificationKind::ValueWritten),
    WriteDropped = ToWire(NotificationKind::WriteDropped),
    AttributeChanged = ToWire(NotificationKind::AttributeChanged),
    Refreshed = ToWire(NotificationKind::ValueRefreshed),
};

enum class ValueImage {
    Main,    ///< The applied values: those that are stored and sent to the device.
    Working, ///< The values as the user sees them: the shadow, or the main image while there is no shadow.
};

/// An entry, made into the parameter that the set's owner hands it to change: null where the set holds no parameter
/// with a value of the id. It answers its objection, which is empty when the entry is taken.
using Entry = std::function<std::wstring(CPrimitiveParameter* parameter)>;

/// Decides which controls hear of which parameters.
class INotificationFilter {
public:
    virtual ~INotificationFilter() = default;
    virtual bool Accepts(ParameterId id, const std::wstring& controlKey) = 0;
};

/// Takes the values that come from the device while a transfer fills an image of its own.
class IDeviceValueIntake {
public:
    virtual ~IDeviceValueIntake() = default;
    /// The bytes are in stored order. Called with the sets' lock held.
    virtual void Take(ParameterId id, ByteView bytes) = 0;
    /// Whether the set's value of the parameter is what the device holds, as far as the intake's owner knows.
    virtual bool Knows(ParameterId) const { return true; }
    /// When the intake's owner learnt the device's value of the parameter, where it keeps that; none where it does not.
    virtual std::optional<std::chrono::sys_seconds> LearntAt(ParameterId) const { return std::nullopt; }
    /// The device may hold something else by now.
    virtual void Forget(ParameterId) {}
    /// The value that the user has applied, where the intake's owner keeps one that the applied image does not hold
    /// yet; none where the applied image tells. Called with the sets' lock held.
    virtual std::optional<ByteView> AppliedValue(ParameterId) const { return std::nullopt; }
};

/// The two images of a parameter set, to change them. Whoever makes a set hands them to the set's owner and to nobody
/// else: the others hold the set (IVirtualMemory), through which they only read, and a parameter writes no more than
/// its own value, which the owner has it enter. Edits are made in the shadow, which is why it is RevertToShadow that
/// applies them and AcceptChanges that throws them away.
class IParameterBufferAdministration {
public:
    virtual ~IParameterBufferAdministration() = default;

    virtual CBinaryBuffer& GetImage(ValueImage image) = 0;
    /// A parameter of the set, to change its value: the road of the set's owner alone, where the set gives everybody
    /// else the parameter to read. Logs and throws as IVirtualMemory::GetPrimitiveParameter does.
    virtual CPrimitiveParameter& GetParameterToChange(ParameterId id) = 0;
    /// Writes the bytes of a value at its offset.
    virtual void WriteValueBytes(ValueImage image, std::size_t offset, ByteView bytes) = 0;
    /// Stores a value as one from the device, stamps it and announces it, past any intake: the road by which the
    /// intake's owner puts into the set what it took. The bytes are in stored order.
    virtual void StoreParameterValue(ParameterId id, ByteView bytes) = 0;
    /// From now on a value from the device is handed to the intake, and neither stored, stamped nor announced: the set
    /// shows what it held until the intake's owner puts the values in. Null stores them in the set again.
    virtual void DivertDeviceValues(IDeviceValueIntake* intake) = 0;
    /// Makes the shadow a fresh copy of the main image.
    virtual void CreateShadow() = 0;
    /// DISCARDS the edits: the shadow becomes the main image again. False when there is no shadow.
    virtual bool AcceptChanges() = 0;
    /// COMMITS the edits: the main image becomes the shadow. True when that changed it.
    virtual bool RevertToShadow() = 0;
    /// Whether there are edits that have not been committed.
    virtual bool IsModified() const = 0;
    /// Copies the working image.
    virtual void CopyBufferTo(CBinaryBuffer& target) const = 0;
    /// Replaces the working image.
    virtual void CopyBufferFrom(const CBinaryBuffer& source) = 0;
};

/// A set of parameters together with their values. It takes no lock itself: whoever touches values that another thread
/// may touch holds GetLock, but never while waiting for the device.
class IVirtualMemory {
public:
    virtual ~IVirtualMemory() = default;

    /// A repeated id is logged, and names the new parameter from then on.
    virtual void AddParameter(std::unique_ptr<CParameterBase> parameter, ParameterId id) = 0;
    virtual bool Contains(ParameterId id) const = 0;
    /// Null for an unknown id, which is logged. A parameter got from the set can only be read: its value changes
    /// through the set's owner (IParameterBufferAdministration::GetParameterToChange).
    virtual const CParameterBase* GetParameter(ParameterId id) const = 0;
    /// Null for an unknown id.
    virtual const CParameterBase* FindParameter(ParameterId id) const = 0;
    virtual std::size_t GetParameterCount() const = 0;
    /// Logs and throws for an unknown id and for a parameter without a value.
    virtual const CPrimitiveParameter& GetPrimitiveParameter(ParameterId id) const = 0;
    /// Throws unless the parameter is stored as a number, as enumerations are too.
    virtual const CPrimitiveParameter& GetNumericParameter(ParameterId id) const = 0;
    /// Throws unless the parameter is stored in a type that can be enumerated.
    virtual const CPrimitiveParameter& GetEnumParameter(ParameterId id) const = 0;

    /// An image, to read. Only the set's owner changes it (IParameterBufferAdministration).
    virtual const CBinaryBuffer& GetBuffer(ValueImage image) const = 0;
    /// Lets the parameter react to an edit of its value.
    virtual void RefreshParameter(ParameterId id) = 0;
    /// A value that came from the device: handed to the set's intake, or else stored and stamped. The bytes are in
    /// stored order.
    virtual void SetParameterValue(ParameterId id, ByteView bytes) = 0;
    /// Whether the set's value is what the device holds. The intake keeps that; a set without one has nothing to doubt.
    virtual bool IsDeviceValueKnown(ParameterId id) const = 0;
    /// When the set's value of the parameter came from the device: as the intake tells where it keeps that, else the
    /// parameter's change time.
    virtual std::chrono::sys_seconds GetDeviceValueTime(ParameterId id) const = 0;
    virtual void ForgetDeviceValue(ParameterId id) = 0;
    /// Whether the set shows another value of the parameter than the user has applied: the applied image's, or the
    /// intake's where it keeps one. Throws as GetPrimitiveParameter does.
    virtual bool IsValueModified(ParameterId id) const = 0;

    virtual const std::wstring& GetName() const = 0;
    virtual bool IsOnline() const = 0;
    /// The one lock of all sets that have the same owner.
    virtual Threading::CCriticalSection& GetLock() const = 0;
    virtual void SetOwner(IParameters* owner) = 0;
    virtual void SetMemoryId(MemoryKey key) = 0;
    virtual MemoryKey GetMemoryId() const = 0;

    /// In the order of registration. The next three lists ascend.
    virtual std::vector<ParameterId> GetParameterIds() const = 0;
    /// Throws when the other set lacks one of this set's parameters.
    virtual std::vector<ParameterId> GetDifferingParameterIds(const IVirtualMemory& other) const = 0;
    virtual std::vector<ParameterId> GetModifiedParameterIds() const = 0;
    virtual std::vector<ParameterId> GetReadableParameterIds() const = 0;
    /// The parameters that have hooks, largest sort key first.
    virtual std::vector<ParameterId> GetHookedParameterIds() const = 0;
    virtual void SetMenuBuilder(IMenuBuilder* builder) = 0;
    /// Runs every enabled hook: as after an edit for true, as after a value from the device for false.
    virtual void ActivateParameterHooks(bool activate) = 0;

    virtual void SetUIManager(IUIManager* manager) = 0;
    virtual IUIManager* GetUIManager() const = 0;
    virtual void RegisterControl(const std::wstring& controlKey) = 0;
    virtual const std::vector<std::wstring>& GetRegisteredControls() const = 0;
    virtual void SetNotificationFilter(INotificationFilter* filter) = 0;
    virtual void NotifyChange(ParameterEvent event, ParameterId id) = 0;
    /// A text that is no parameter id goes to every control as it is, past the filter.
    virtual void NotifyChangeText(ParameterEvent event, const std::wstring& text) = 0;
    /// The limits of its numbers beyond their own ranges, or null. They outlive the set.
    virtual void SetValueLimits(const IValueLimits* limits) = 0;
    virtual const IValueLimits* GetValueLimits() const = 0;

private:
    friend class CParameters;
    friend class CValueWrapper;
    /// The tests' door, which only they define: the product includes nothing of them.
    friend struct ImagesForTests;
    /// The road by which a parameter stores its own value, and no other: the value's wrapper writes its bytes here.
    virtual IParameterBufferAdministration& Images() = 0;
};
