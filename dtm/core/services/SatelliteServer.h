#pragma once

#include "platform/com/Ptr.h"

struct IFdtChannelCollection;

/// An empty channel dictionary of the framework's satellite server; null when it cannot be created.
com::Ptr<IFdtChannelCollection> TryCreateChannelDictionary();

/// Has that server register itself, from the system folder or else from the module's folder.
HRESULT RegisterSatelliteServer(HMODULE module);
