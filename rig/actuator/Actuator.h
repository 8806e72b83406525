#pragma once

#include "rig/actuator/Diagnostics.h"
#include "rig/actuator/Drive.h"
#include "rig/common/Journal.h"

#include <memory>

namespace rig {

/// A write that the actuator took. Its text is the record and the data: "10 40A00000".
struct Write {
    Address address;
    Bytes data;

    std::string Text() const { return address.Text() + ' ' + ToHex(data); }
};

enum class NamurSignal { Failure, FunctionCheck, OutOfSpecification, MaintenanceRequest };

/// A simulated actuator: its records, and behaviours that bring them to life. Its time stands still between calls of
/// Advance, so what a test has set stays until then.
class Actuator : public Records {
public:
    static constexpr int kUsualTypeCode = 9;

    explicit Actuator(int typeCode = kUsualTypeCode);

    /// Nothing for a record that cannot be read.
    std::optional<Bytes> ReadFromBus(Address address);
    /// False for a record that cannot be written, and for data of another length than the record's.
    bool WriteFromBus(Address address, const Bytes& data);
    Journal<Write>& Writes() { return m_writes; }

    void Advance(Seconds elapsed);

    /// Makes it an actuator of another type: the identity and the layout of the switch outputs change.
    void SetTypeCode(int typeCode);
    /// One of the status::kKnob bits. Turning the knob stops the motor.
    void SetKnob(std::uint32_t knob);
    /// Sets the fault word, and with it the number of active faults, the latest fault and the history.
    void SetFaults(std::uint32_t faults);
    /// Sets an information word, and the indications as far as the signal's mask lets it through.
    void SetNamur(NamurSignal signal, std::uint32_t conditions);

    Drive& Motor() { return m_drive; }
    Diagnostics& DiagnosticsChannel() { return m_diagnostics; }

    /// Teaches it a further behaviour, made from this actuator and `arguments`.
    template <std::derived_from<Behaviour> T, class... Arguments>
    T& Add(Arguments&&... arguments)
    {
        m_behaviours.push_back(std::make_unique<T>(*this, std::forward<Arguments>(arguments)...));
        return static_cast<T&>(*m_behaviours.back());
    }

private:
    void UpdateNamurIndications();
    std::chrono::sys_seconds Clock() const;
    void SetClock(std::chrono::sys_seconds time);

    Journal<Write> m_writes;
    std::vector<std::unique_ptr<Behaviour>> m_behaviours;
    Drive& m_drive = Add<Drive>();
    Diagnostics& m_diagnostics = Add<Diagnostics>();
    Seconds m_uncounted{};
};

} // namespace rig
