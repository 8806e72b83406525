#pragma once

#include "dtm/DeviceModel/common/DeviceModelLogger.h"
#include "dtm/DeviceModel/common/LookupService.h"

/// The two services that every part of the device model uses.
class ICommonServices {
public:
    virtual ~ICommonServices() = default;
    virtual IDeviceModelLogger& GetLogger() = 0;
    virtual INameLookup& GetLookup() = 0;
};

/// Owns the logger and the name lookup of one device model.
class CCommonServices final : public ICommonServices {
public:
    IDeviceModelLogger& GetLogger() override { return m_logger; }
    INameLookup& GetLookup() override { return m_lookup; }

private:
    CDeviceModelLogger m_logger;
    CLookupService m_lookup;
};
