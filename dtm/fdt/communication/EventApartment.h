#pragma once

#include "platform/com/Ptr.h"
#include "platform/thread/Thread.h"

#include <cstdint>
#include <functional>
#include <memory>

/// The multi-threaded apartment in which the event sinks of all the DTMs of a process live, so that a DTM adds no
/// apartment of its own: the system keeps what an apartment needs to serve calls until the process ends, and can
/// serve only so many. The frame's calls on a sink run on the system's threads of this apartment, while the caller
/// of the request that they answer waits on its own.
///
/// One thread holds the apartment while a sink lives, and puts each new sink into the interface table from inside
/// it. It ends with the last sink, and so lets the module go.
class CEventApartment {
public:
    using ThreadStarter = std::function<Threading::ThreadInfo(std::function<void()>)>;

    /// What an object of the apartment keeps for as long as it lives.
    class Hold {
    public:
        Hold(Hold&&) noexcept = default;
        Hold& operator=(Hold&&) noexcept = default;
        ~Hold();

    private:
        friend class CEventApartment;
        struct State;
        explicit Hold(std::shared_ptr<State> state);

        std::shared_ptr<State> m_state;
    };

    using Maker = std::function<com::Ptr<IUnknown>(Hold)>;

    explicit CEventApartment(ThreadStarter start = Threading::StartThread);

    /// The one that the DTMs of this process share.
    static const std::shared_ptr<CEventApartment>& OfProcess();

    /// Makes an object inside the apartment, gives it a hold, registers it in the interface table as `interfaceId`
    /// and returns the cookie. Throws ThreadCreationFailed when no thread or no apartment can be had within the time;
    /// the object is then not made, or revoked once it is.
    DWORD Register(Maker make, const IID& interfaceId, std::uint32_t timeoutMs);

private:
    struct Request;

    static void Run(const std::shared_ptr<Hold::State>& state);
    static void Serve(const std::shared_ptr<Hold::State>& state, Request& request, bool inApartment);

    ThreadStarter m_start;
    std::shared_ptr<Hold::State> m_state;
};
