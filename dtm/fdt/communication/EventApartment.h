#pragma once

#include "platform/com/Ptr.h"
#include "platform/thread/Thread.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

/// The multi-threaded apartment in which the event sinks of all the DTMs of a process live, so that a DTM adds no
/// apartment of its own: the system keeps what an apartment needs to serve calls until the process ends, and can
/// serve only so many. The frame's calls on a sink run on the system's threads of this apartment, while the caller
/// of the request that they answer waits on its own.
///
/// One thread holds the apartment while a sink lives, and marshals the sinks from inside it. It ends with the last
/// sink, and so lets the module go.
///
/// While the thread lives, the apartment keeps each interface that a sink offers the frame registered with the
/// system through an object of its own, so that the frame's last release of a sink never unregisters one. Wine waits
/// for the interface's running calls when it unregisters it, under the lock that every marshalling in the process
/// takes, and can miss the end of a call that finishes just then: the frame's release of a sink that it has just
/// called would then hang the process.
class CEventApartment {
public:
    using ThreadStarter = std::function<Threading::ThreadInfo(std::function<void()>)>;

    /// What an object of the apartment keeps for as long as it lives.
    class Hold {
    public:
        Hold(Hold&&) noexcept = default;
        Hold& operator=(Hold&&) = delete;
        ~Hold();

    private:
        friend class CEventApartment;
        struct State;
        explicit Hold(std::shared_ptr<State> state);

        std::shared_ptr<State> m_state;
    };

    explicit CEventApartment(ThreadStarter start = Threading::StartThread);

    /// The one that the DTMs of this process share.
    static const std::shared_ptr<CEventApartment>& OfProcess();

    /// For an object that is to live in the apartment, once the apartment is there. Throws ThreadCreationFailed when
    /// no thread or no apartment can be had within the time.
    Hold Enter(std::uint32_t timeoutMs);
    /// The object of the apartment, marshalled from inside it for one thread of any apartment. Throws as Enter does,
    /// and when the system cannot marshal it.
    ///
    /// Not through the interface table: the system would keep what it hands a frame of this apartment with the
    /// object, and so keep the object for good.
    com::Ptr<IStream> Marshal(IUnknown* object, const IID& interfaceId, std::uint32_t timeoutMs);

    /// The interfaces that the apartment keeps registered now: none while its thread is not there.
    std::vector<IID> KeptInterfaces() const;

private:
    struct Request;

    /// Runs the work inside the apartment, and passes on what it throws.
    void Call(std::function<void()> work, std::uint32_t timeoutMs);
    static void Run(const std::shared_ptr<Hold::State>& state);
    static void Serve(Request& request, bool inApartment);
    /// Marshals the keeper once for each interface of a sink, and disconnects it at its end.
    class Keepers;

    ThreadStarter m_start;
    std::shared_ptr<Hold::State> m_state;
};
