#pragma once

/// Tells whether the frame relies on the process channels as they are.
class IChannelProtection {
public:
    virtual ~IChannelProtection() = default;

    /// True while the frame has assigned one of the channels.
    virtual bool IsAnyChannelProtected() = 0;
};
