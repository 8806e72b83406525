#pragma once

#include <string_view>

/// Receives what the frame tells the event sink. It is called on the threads of the apartment that the sinks share,
/// perhaps on several at once.
class ICommunicationEventTarget {
public:
    virtual ~ICommunicationEventTarget() = default;

    virtual void OnAbort(std::wstring_view reference) = 0;
    virtual void OnConnectResponse(std::wstring_view invokeId, std::wstring_view response) = 0;
    virtual void OnConnectResponse2(std::wstring_view invokeId, std::wstring_view parentInformation,
                                    std::wstring_view response) = 0;
    virtual void OnDisconnectResponse(std::wstring_view invokeId, std::wstring_view response) = 0;
    virtual void OnTransactionResponse(std::wstring_view invokeId, std::wstring_view response) = 0;
};
