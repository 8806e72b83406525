#pragma once

#include "platform/com/Ptr.h"

struct IFdtChannelCollection;

/// What a DTM may do differently when its framework services are set up.
class IDTMBaseCustomization {
public:
    virtual ~IDTMBaseCustomization() = default;

    virtual com::Ptr<IFdtChannelCollection> OnCreateChannelCollection() = 0;
};
