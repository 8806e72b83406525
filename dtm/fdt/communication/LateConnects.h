#pragma once

#include "dtm/fdt/communication/CommunicationProviderBase.h"
#include "dtm/fdt/communication/ICommunicationEventTarget.h"

#include <mutex>
#include <vector>

struct IFdtCommunication;

/// The connects that are under way. One whose answer nobody waits for any more, because its wait ran out or the DTM
/// let go of its communication, may still be answered, and then a connection stands on the bus that nobody uses. It
/// is closed when its answer comes: with a disconnect, or with an abort if the frame refuses that.
///
/// It outlives the provider as long as the frame holds the event sink, and then takes the sink's events in its place.
class CLateConnects final : public ICommunicationEventTarget {
public:
    CLateConnects();
    ~CLateConnects() override;

    /// Before the frame is called, with the channel that the connect goes to.
    void Expect(std::wstring_view invokeId, IFdtCommunication& parent, DisconnectWriter disconnect);
    /// It has its answer, or the frame has not taken it.
    void Forget(std::wstring_view invokeId);
    /// Nobody waits for its answer any more.
    void GiveUp(std::wstring_view invokeId);
    /// For an answer that nobody takes: false unless it is for a connect that is expected, given up or not yet,
    /// for the connection is being closed. The connection that it names is then closed.
    bool Close(std::wstring_view invokeId, std::wstring_view response);

    void OnAbort(std::wstring_view) override {}
    void OnConnectResponse(std::wstring_view invokeId, std::wstring_view response) override;
    void OnConnectResponse2(std::wstring_view invokeId, std::wstring_view parentInformation,
                            std::wstring_view response) override;
    void OnDisconnectResponse(std::wstring_view, std::wstring_view) override {}
    void OnTransactionResponse(std::wstring_view, std::wstring_view) override {}

private:
    class Connect;

    /// Those that pass the test leave.
    template <class Test>
    std::vector<Connect> Take(Test test);

    std::mutex m_mutex;
    /// In the order of their requests.
    std::vector<Connect> m_connects;
};
