#pragma once

#include "platform/com/Bstr.h"

#include <cstdint>

struct IFdtCommunicationEvents;

/// Does the protocol work of a communication channel. It gets the caller's own arguments, a result, which
/// starts as false, and the cookie with which the channel was created.
class IChannelCommunicationHandler {
public:
    virtual ~IChannelCommunicationHandler() = default;

    virtual void ConnectRequest(IFdtCommunicationEvents* events, BSTR invokeId, BSTR protocolId, BSTR fieldbusFrame,
                                VARIANT_BOOL* result, std::uint32_t cookie) = 0;
    virtual void DisconnectRequest(BSTR invokeId, BSTR fieldbusFrame, VARIANT_BOOL* result, std::uint32_t cookie) = 0;
    virtual void TransactionRequest(BSTR invokeId, BSTR fieldbusFrame, VARIANT_BOOL* result, std::uint32_t cookie) = 0;
    virtual void SubTopologyScanRequest(BSTR invokeId, VARIANT_BOOL* result, std::uint32_t cookie) = 0;
    virtual void ChannelScanRequest(BSTR invokeId, BSTR request, VARIANT_BOOL* result, std::uint32_t cookie) = 0;
    virtual void CancelAction(BSTR invokeId, VARIANT_BOOL* result, std::uint32_t cookie) = 0;
    virtual void Abort(BSTR fieldbusFrame, std::uint32_t cookie) = 0;
    virtual void SequenceBegin(BSTR fieldbusFrame, VARIANT_BOOL* result, std::uint32_t cookie) = 0;
    virtual void SequenceEnd(BSTR fieldbusFrame, VARIANT_BOOL* result, std::uint32_t cookie) = 0;
    virtual void SequenceStart(BSTR fieldbusFrame, VARIANT_BOOL* result, std::uint32_t cookie) = 0;
};
