#pragma once

#include "platform/com/Ptr.h"

struct IDtmAuditTrailEvents;
struct IDtmEvents;
struct IDtmEvents2;
struct IDtmScanEvents;
struct IFdtCommunication;
struct IFdtContainer;

/// The frame's interfaces, fetched anew for the calling thread and not to be kept. Null when the frame has not handed
/// the interface over or does not offer it.
class IFdtInterfaceAccess {
public:
    virtual ~IFdtInterfaceAccess() = default;

    virtual com::Ptr<IFdtCommunication> GetParentCommunication() = 0;
    virtual com::Ptr<IFdtContainer> GetFdtContainer() = 0;
    virtual com::Ptr<IDtmEvents> GetDtmEvents() = 0;
    virtual com::Ptr<IDtmEvents2> GetDtmEvents2() = 0;
    virtual com::Ptr<IDtmScanEvents> GetScanEvents() = 0;
    virtual com::Ptr<IDtmAuditTrailEvents> GetAuditTrailEvents() = 0;
};
