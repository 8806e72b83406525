#pragma once

#include <cstdint>

/// The actuator's type code, and what follows from it. A code that is not known has none of the traits.
struct ActuatorType {
    enum Code : std::uint8_t {
        kJW = 6,
        kRV = 9,
        kJWVariant = 11,
        kRVWithController = 12,
        kJWAdvanced = 98,
        kRVAdvanced = 146,
        kJWVariantAdvanced = 178,
        kRVWithControllerAdvanced = 194,
    };

    std::uint8_t code = 0;

    constexpr bool operator==(const ActuatorType&) const = default;

    constexpr bool IsRV() const { return Is(kRV, kRVWithController) || IsRVAdvanced(); }
    constexpr bool IsJW() const { return Is(kJW, kJWVariant) || IsJWAdvanced(); }
    constexpr bool IsPlainRV() const { return Is(kRV); }
    constexpr bool IsRVWithController() const { return Is(kRVWithController, kRVWithControllerAdvanced); }
    constexpr bool IsRVAdvanced() const { return Is(kRVAdvanced, kRVWithControllerAdvanced); }
    constexpr bool IsJWAdvanced() const { return Is(kJWAdvanced, kJWVariantAdvanced); }
    /// Has the advanced diagnostics.
    constexpr bool IsAdvanced() const { return IsRVAdvanced() || IsJWAdvanced(); }
    constexpr bool HasSentovix() const { return Is(kRV, kRVAdvanced); }
    /// Reports the health of its motor controller.
    constexpr bool HasMotorController() const { return IsJW() || Is(kRVWithController); }

private:
    constexpr bool Is(auto... codes) const { return ((code == codes) || ...); }
};

/// The boards and fittings that an actuator can have, as it reports them.
enum class HardwareOption : std::uint16_t {
    AnalogOutput1 = 0x01,
    AnalogOutput2 = 0x02,
    DigitalOutput1 = 0x04,
    DigitalOutput2 = 0x08,
    AnalogInput1 = 0x10,
    AnalogInput2 = 0x20,
    Redundancy = 0x40,
    Arctic = 0x8000,
};

/// The bits of the status word with which the actuator takes no orders from the network.
inline constexpr std::uint32_t kKnobInLocalOrStop = 0x00C0;

/// What the views go by of the connected device. CGlobalSupport::Device takes it from the DTM's online set at each
/// call, and nobody keeps one: the next connection may reach another actuator.
struct DeviceFacts {
    ActuatorType type;
    std::uint16_t hardwareOptions = 0;

    constexpr bool Has(HardwareOption option) const { return hardwareOptions & static_cast<std::uint16_t>(option); }
    constexpr bool operator==(const DeviceFacts&) const = default;
};
