#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>

/// The FDT state of a DTM instance.
enum class DTMState {
    Up = 0,
    NewCreated = 1,
    NewEnabled = 2,
    ExistingCreated = 3,
    Running = 4,
    Configured = 5,
    GoingOffline = 6,
    Online = 7,
    GoingOnline = 8,
    Destroyed = 9,
    CommunicationSet = 10,
    Zombie = 11,
};

inline constexpr std::size_t kDTMStateCount = static_cast<std::size_t>(DTMState::Zombie) + 1;

constexpr const wchar_t* GetDTMStateName(DTMState state)
{
    constexpr std::array<const wchar_t*, kDTMStateCount> kNames = {
        L"Up",           L"NewCreated", L"NewEnabled",  L"ExistingCreated", L"Running",          L"Configured",
        L"GoingOffline", L"Online",     L"GoingOnline", L"Destroyed",       L"CommunicationSet", L"Zombie",
    };
    const auto index = static_cast<std::size_t>(state);
    return index < kNames.size() ? kNames[index] : L"?Unknown State?";
}

/// A set of states: one row of the tables that say when a call or a transition is allowed.
class CDTMStateSet {
public:
    constexpr CDTMStateSet(std::initializer_list<DTMState> states)
    {
        for (const DTMState state : states) {
            m_bits |= Bit(state);
        }
    }

    constexpr bool Contains(DTMState state) const { return (m_bits & Bit(state)) != 0; }

    constexpr CDTMStateSet With(DTMState state) const
    {
        CDTMStateSet result = *this;
        result.m_bits |= Bit(state);
        return result;
    }

private:
    static constexpr std::uint32_t Bit(DTMState state)
    {
        const auto index = static_cast<std::size_t>(state);
        return index < kDTMStateCount ? 1u << index : 0u;
    }

    std::uint32_t m_bits = 0;
};

/// The states in which new work may be sent to the device.
inline constexpr CDTMStateSet kDeviceAccessStates = {DTMState::CommunicationSet, DTMState::GoingOnline,
                                                     DTMState::Online};
/// The states in which the DTM holds a communication channel.
inline constexpr CDTMStateSet kCommunicationStates = kDeviceAccessStates.With(DTMState::GoingOffline);
// Each of these covers the working life of a DTM from the named state on.
inline constexpr CDTMStateSet kFromConfigured = kCommunicationStates.With(DTMState::Configured);
inline constexpr CDTMStateSet kFromRunning = kFromConfigured.With(DTMState::Running);
inline constexpr CDTMStateSet kFromNewEnabled = kFromRunning.With(DTMState::NewEnabled);

constexpr bool IsCommunicationState(DTMState state)
{
    return kCommunicationStates.Contains(state);
}
