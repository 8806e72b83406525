#pragma once

#include "platform/com/Ptr.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct IFdtContainer;

/// What the DTM asks of the frame. A failure is logged and answered negatively, except where noted.
class IContainerServices {
public:
    virtual ~IContainerServices() = default;

    virtual bool OpenActiveXRequest(std::wstring_view functionCall) = 0;
    /// With `decouple` the frame is asked later, on its own thread, if the DTM has a message decoupler.
    virtual bool CloseActiveXRequest(std::wstring_view invokeId, bool decouple) = 0;
    /// That request, to be made later on any thread. It may outlive the DTM, and then does nothing. The state is
    /// checked when it is made, and a refusal is logged then.
    virtual std::function<bool()> PrepareCloseActiveXRequest(std::wstring_view invokeId) = 0;

    /// The frame's own, uncounted lock. IPersistenceManager has the counted one.
    virtual bool LockDataSet() = 0;
    virtual bool UnlockDataSet() = 0;

    /// Borrows another DTM of the project; null when the frame has none. CDTMProxy pairs these two.
    virtual com::Ptr<IUnknown> GetDTMForSystemTag(std::wstring_view systemTag) = 0;
    virtual bool ReleaseDTMForSystemTag(std::wstring_view systemTag) = 0;

    virtual bool IsProtocolRequired(std::wstring_view systemTag, std::wstring_view protocolId) = 0;
    /// The system tags of the DTMs below a channel of any node of the topology.
    virtual std::vector<std::wstring> GetLinkedDTMs(std::wstring_view systemTag, std::wstring_view channelPath) = 0;

    /// Shows an FDT user message (see CUserDialog); the frame's answer document, or the empty text.
    virtual std::wstring UserDialog(std::wstring_view userMessage) = 0;
    virtual com::Ptr<IFdtContainer> GetFdtContainer() = 0;

    // The children of this DTM's own channels, by system tag. These three throw CBaseException.
    virtual std::vector<std::wstring> GetChildren(std::wstring_view channelName) = 0;
    virtual void DeleteChild(std::wstring_view channelName, std::wstring_view systemTag) = 0;
    virtual std::wstring CreateChild(std::wstring_view channelName, std::wstring_view deviceType) = 0;
};
