#pragma once

#include "dtm/ports/DTMOutgoingCondition.h"
#include "platform/com/Query.h"
#include "platform/thread/Locks.h"

#include <atomic>
#include <functional>
#include <memory>

struct IFdtCommunication;
struct IFdtContainer;

/// The frame's container and the parent channel, for any thread that has initialised COM. Every call of the DTM into
/// the frame goes through it, so that none can once the link is cut: what it hands out of the container is a
/// CFrameForwarder, which checks the link again when a call arrives on the frame's thread.
/// A thread that may outlive the DTM shares this object, and finds it empty once the link is cut.
class CFrameLink {
public:
    CFrameLink() = default;
    CFrameLink(const CFrameLink&) = delete;
    CFrameLink& operator=(const CFrameLink&) = delete;
    ~CFrameLink() { Clear(); }

    // Null lets go of the previous one, and so does a failure. Once the link is cut they keep nothing.
    void SetContainer(IFdtContainer* container);
    void SetCommunication(IFdtCommunication* communication);
    /// How the DTM tells whether its state allows a call into the frame. The check throws when it does not.
    void SetCallCheck(std::function<void(DTMOutgoingCondition)> check);
    /// Lets go of the frame for good: from here on no thread reaches the container, nor anything of it, and no call
    /// that a thread had already sent is passed on when it arrives. The last word runs in between with the frame's own
    /// container, if there is one, when nothing else can reach the frame any more.
    /// The parent channel stays until Clear, so that a connection can still be ended.
    void Cut(const std::function<void(const com::Ptr<IFdtContainer>&)>& lastWord = {});
    /// Cuts the link and lets go of the parent channel too.
    void Clear() noexcept;
    bool IsCut() const { return m_cut; }

    /// Throws CBaseException when the DTM's state does not allow the call now. Once the link is cut it checks
    /// nothing, and there is no frame left to call.
    void VerifyCall(DTMOutgoingCondition condition) const;

    /// The container as the forwarder offers it, or null.
    com::Ptr<IFdtContainer> GetContainer() const;
    com::Ptr<IFdtCommunication> GetCommunication() const;

    /// One of the further interfaces of the container, or null.
    template <class Interface>
    com::Ptr<Interface> Query() const
    {
        return com::QueryOptional<Interface>(GetContainer());
    }

private:
    std::atomic<bool> m_cut = false;
    /// The frame's own container, which only the forwarder and the last word call.
    const std::shared_ptr<std::atomic<DWORD>> m_containerCookie = std::make_shared<std::atomic<DWORD>>(0);
    /// The forwarder, as every thread gets the container.
    std::atomic<DWORD> m_forwarderCookie = 0;
    std::atomic<DWORD> m_communicationCookie = 0;
    /// Held while the check runs, so that the DTM cannot go meanwhile.
    Threading::CCriticalSection m_checkLock;
    std::function<void(DTMOutgoingCondition)> m_check;
};
