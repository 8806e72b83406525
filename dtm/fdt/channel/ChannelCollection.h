#pragma once

#include "interfaces/Fdt.h"
#include "platform/com/Ptr.h"

#include <vector>

/// The channels of a collection, in its order.
std::vector<com::Ptr<IFdtChannel>> ChannelsOf(IFdtChannelCollection& collection);
