#pragma once

#include <cstdint>
#include <string_view>

struct IFdtCommunicationEvents;

/// Does the protocol work of a communication channel. It gets the caller's own arguments and the cookie with which
/// the channel was created, and answers whether it has taken the request. The texts hold only during the call; a
/// null text from the caller arrives empty.
class IChannelCommunicationHandler {
public:
    using Cookie = std::uint32_t;

    virtual ~IChannelCommunicationHandler() = default;

    /// `events` is the caller's, through which the answer goes; it may be null.
    virtual bool ConnectRequest(IFdtCommunicationEvents* events, std::wstring_view invokeId,
                                std::wstring_view protocolId, std::wstring_view fieldbusFrame, Cookie cookie) = 0;
    virtual bool DisconnectRequest(std::wstring_view invokeId, std::wstring_view fieldbusFrame, Cookie cookie) = 0;
    virtual bool TransactionRequest(std::wstring_view invokeId, std::wstring_view fieldbusFrame, Cookie cookie) = 0;
    virtual bool SubTopologyScanRequest(std::wstring_view invokeId, Cookie cookie) = 0;
    virtual bool ChannelScanRequest(std::wstring_view invokeId, std::wstring_view request, Cookie cookie) = 0;
    virtual bool CancelAction(std::wstring_view invokeId, Cookie cookie) = 0;
    virtual void Abort(std::wstring_view fieldbusFrame, Cookie cookie) = 0;
    virtual bool SequenceBegin(std::wstring_view fieldbusFrame, Cookie cookie) = 0;
    virtual bool SequenceEnd(std::wstring_view fieldbusFrame, Cookie cookie) = 0;
    virtual bool SequenceStart(std::wstring_view fieldbusFrame, Cookie cookie) = 0;
};
