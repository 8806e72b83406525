#pragma once

#include "dtm/DeviceModel/common/ModelTypes.h"

#include <span>

class IVirtualMemory;

/// Hears, record by record, what the device holds after each write, whichever set the values went from, and of each new
/// connection. A read's answer goes to the owner of the set that it is stored in. The calls come on the thread that
/// exchanges, those of a write with the sets' lock held.
class IExchangeObserver {
public:
    virtual ~IExchangeObserver() = default;
    /// A write of these parameters is about to be composed from the set: the values that they hold when this returns
    /// are the ones that go out, in the same hold of the lock. Where the observer throws, nothing goes out.
    virtual void OnSending(const IVirtualMemory& set, std::span<const ParameterId> ids) = 0;
    /// The device has taken a write of the set's values of these parameters.
    virtual void OnWritten(const IVirtualMemory& set, std::span<const ParameterId> ids) = 0;
    /// A write of the set's values of these parameters failed on its way, and whether the device took it is not known.
    virtual void OnCutOff(const IVirtualMemory& set, std::span<const ParameterId> ids) = 0;
    /// A new connection is about to be made: it may reach another actuator, or one that has been set up anew.
    virtual void OnConnected() = 0;
};
