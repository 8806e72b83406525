/*
 * Plays a request that is polled for its response. Writing the request record sets m_pending and
 * blanks the response; each read of the status record then uses up an echo, else a stall, else
 * turns Ready and calls the object's source.
 */
#include "rig/actuator/Diagnostics.h"

namespace rig {
namespace {

constexpr int kObjectBits = 12;
constexpr int kObjectMask = (1 << kObjectBits) - 1;

} // namespace

void Diagnostics::Serve(int object, Bytes response)
{
    Serve(object, [response = std::move(response)](int) { return response; });
}

void Diagnostics::OnRead(Address address)
{
    if (address != field::kDiagnosticsStatus.record || !m_pending) {
        return;
    }
    if (m_echoes > 0) {
        --m_echoes;
        m_records.SetNumber(field::kDiagnosticsStatus, *m_pending);
        return;
    }
    // Request word 0x14B3 means object 0x4B3 with selector 1; its Ready status is 0x24B3.
    const int object = *m_pending & kObjectMask;
    State state = State::Ready;
    if (!m_stalls.empty()) {
        state = m_stalls.front();
        m_stalls.pop_front();
    }
    if (state == State::Ready && m_sources.contains(object)) {
        Publish(m_sources[object](*m_pending >> kObjectBits));
    }
    // Busy keeps the request for the next read. Ready and Repeat end it, and the status then
    // stands until a new request.
    if (state != State::Busy) {
        m_pending.reset();
    }
    m_records.SetNumber(field::kDiagnosticsStatus, static_cast<int>(state) << kObjectBits | object);
}

void Diagnostics::OnWritten(Address address)
{
    if (address == field::kDiagnosticsRequest.record) {
        m_pending = m_records.Number(field::kDiagnosticsRequest);
        // Whoever reads too early must not find a response that looks right.
        Publish({});
    }
}

void Diagnostics::Publish(const Bytes& response)
{
    m_records.SetNumber(field::kDiagnosticsCount, static_cast<std::uint32_t>(response.size()));
    // Parts keep their record sizes: 300 bytes fill the first 200, then 100 of the next, and zeros
    // overwrite the rest.
    auto next = response.begin();
    for (Address part = record::kFirstResponsePart; part <= record::kLastResponsePart; ++part.index) {
        Bytes bytes(m_records.Get(part).size());
        for (std::uint8_t& byte : bytes) {
            byte = next == response.end() ? 0 : *next++;
        }
        m_records.Set(part, std::move(bytes));
    }
}

} // namespace rig
