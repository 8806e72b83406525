#pragma once

#include <string>
#include <string_view>

class CDTMProxy;
class CDtmDeviceList;

/// The questions that a channel object asks its creator, with their default answers.
class CChannelCallbackBase {
public:
    virtual ~CChannelCallbackBase() = default;

    /// A document to hand out in place of the channel's own; empty for none.
    virtual std::wstring GetChannelParameters(std::wstring_view /*channelId*/, std::wstring_view /*protocolId*/)
    {
        return {};
    }

    virtual bool AcceptChannelParameters(std::wstring_view /*channelId*/, std::wstring_view /*protocolId*/,
                                         std::wstring_view /*document*/)
    {
        return true;
    }

    virtual void OnChildChanged(std::wstring_view /*channelId*/, CDTMProxy& /*child*/, bool /*added*/) {}
    virtual bool ValidateChild(std::wstring_view /*channelId*/, CDTMProxy& /*child*/, bool /*adding*/) { return true; }
    virtual void SetChildrenAddresses(std::wstring_view /*channelId*/, CDtmDeviceList& /*devices*/) {}
};
