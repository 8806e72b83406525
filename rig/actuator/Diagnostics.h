#pragma once

#include "rig/actuator/Behaviour.h"

#include <deque>
#include <functional>
#include <optional>

namespace rig {

/// The advanced diagnostics channel. A request word names an object in its low twelve bits and a selector above them;
/// the status word names the object and a state. The response can be read once the state is Ready.
class Diagnostics : public Behaviour {
public:
    enum class State { Busy = 1, Ready, Repeat };

    /// Gives up to 1024 bytes for a selector.
    using Source = std::function<Bytes(int selector)>;

    explicit Diagnostics(Records& records) : m_records(records) {}

    /// Takes the place of the object's earlier source. An object without one is all zeros.
    void Serve(int object, Source source) { m_sources[object] = std::move(source); }
    void Serve(int object, Bytes response);

    /// The next reads of the status answer Busy or Repeat. After Repeat the request must be written again.
    void Stall(State state, std::size_t times = 1) { m_stalls.insert(m_stalls.end(), times, state); }
    /// The next reads of the status show the request word itself, as a device does that has not yet taken the request
    /// up; the request stays on. They come before the stalls.
    void Echo(std::size_t times) { m_echoes += times; }
    /// Forgets the stalls and echoes that are left.
    void Unstall()
    {
        m_stalls.clear();
        m_echoes = 0;
    }

    void OnRead(Address address) override;
    void OnWritten(Address address) override;

private:
    void Publish(const Bytes& response);

    Records& m_records;
    std::map<int, Source> m_sources;
    std::deque<State> m_stalls;
    std::size_t m_echoes = 0;
    std::optional<int> m_pending;
};

} // namespace rig
