#pragma once

#include "platform/com/Query.h"

#include <atomic>

struct IFdtCommunication;
struct IFdtContainer;

/// The frame's container and the parent channel, for any thread that has initialised COM.
/// A thread that may outlive the DTM shares this object, and finds it empty once the DTM is terminated.
class CFrameLink {
public:
    CFrameLink() = default;
    CFrameLink(const CFrameLink&) = delete;
    CFrameLink& operator=(const CFrameLink&) = delete;
    ~CFrameLink() { Clear(); }

    // Null lets go of the previous one, and so does a failure.
    void SetContainer(IFdtContainer* container);
    void SetCommunication(IFdtCommunication* communication);
    void Clear() noexcept;

    com::Ptr<IFdtContainer> GetContainer() const;
    com::Ptr<IFdtCommunication> GetCommunication() const;

    /// One of the further interfaces of the container, or null.
    template <class Interface>
    com::Ptr<Interface> Query() const
    {
        return com::QueryOptional<Interface>(GetContainer());
    }

private:
    std::atomic<DWORD> m_containerCookie = 0;
    std::atomic<DWORD> m_communicationCookie = 0;
};
