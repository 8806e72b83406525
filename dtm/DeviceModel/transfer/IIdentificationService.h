#pragma once

#include <string>

/// Finds out whether the device at the other end of the bus is the one that this DTM serves.
class IIdentificationService {
public:
    virtual ~IIdentificationService() = default;

    /// Waits for the device. Every failure answers false.
    virtual bool Identify() = 0;
    virtual std::wstring GetErrorText() const = 0;
};
