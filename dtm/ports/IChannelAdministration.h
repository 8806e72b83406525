#pragma once

#include "platform/com/Ptr.h"

#include <cstdint>
#include <string_view>

class CChannelCallbackBase;
class IChannelCommunicationHandler;
struct IFdtChannel;
struct IFdtChannelCollection;

/// The collection of channel objects that the DTM shows to the frame.
class IChannelAdministration {
public:
    virtual ~IChannelAdministration() = default;

    /// Gives the channel its id and adds it under that id.
    virtual void AddChannel(std::wstring_view id, IFdtChannel* channel) = 0;
    /// A general channel, not yet added. The handler and the callback may be null and are not owned.
    virtual com::Ptr<IFdtChannel> CreateChannel(std::uint32_t kind, IChannelCommunicationHandler* handler,
                                                CChannelCallbackBase* callback, std::uint32_t cookie) = 0;
    /// Null once the DTM is terminated.
    virtual com::Ptr<IFdtChannelCollection> GetChannelCollection() = 0;
    virtual void ClearChannels() = 0;
};
