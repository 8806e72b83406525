#pragma once

#include "rig/frame/Device.h"
#include "rig/frame/Listener.h"

namespace rig {

/// A point in the notifications of a DTM. The DTM passes a request to free a view on to every control, behind all that
/// it queued before, and a user interface frees nothing for a view that it does not have. Each marker is such a view of
/// its own, numbered above the views of both user interfaces, so that several may be awaited side by side: none is
/// taken for another, and none is news of the DTM's work.
class Marker {
public:
    /// One that no other has.
    Marker();

    /// Has the DTM pass it on to every control.
    void Send(const Device& device) const;
    /// As a Listener journals it: "2222 7777".
    const std::string& Text() const { return m_text; }
    bool Is(const Notification& notification) const { return notification.Text() == m_text; }

    /// Whether a notification is a marker, this one or another's.
    static bool IsAny(const Notification& notification);

private:
    std::wstring m_viewId;
    std::string m_text;
};

} // namespace rig
