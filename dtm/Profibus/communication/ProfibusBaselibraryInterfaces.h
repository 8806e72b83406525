#pragma once

#include "dtm/DeviceModel/startup/BaseLibraryInterfaces.h"

class CProfibusPAUtilities;

/// The DTM's side of a PROFIBUS device model, which includes the way to the slave.
class CProfibusBaselibraryInterfaces final : public CBaseLibraryInterfaces {
public:
    CProfibusBaselibraryInterfaces(IDTMHost& host, std::wstring directory, CProfibusPAUtilities& slaveAccess)
        : CBaseLibraryInterfaces(host, std::move(directory)), access(slaveAccess)
    {
    }

    CProfibusPAUtilities& access;
};
