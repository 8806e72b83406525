#pragma once

#include "interfaces/Protocol.h"

#include <string_view>

/// The user-interface controls that are open on the DTM. Safe on any thread; notifications are only queued.
class IUIManager {
public:
    /// Looks a control up by its ProgID alone.
    static constexpr long kAnyFunction = -1;

    virtual ~IUIManager() = default;

    virtual void NotifyAllControls(NotificationKind kind, std::wstring_view text) = 0;
    virtual void NotifyControl(std::wstring_view progId, NotificationKind kind, std::wstring_view text) = 0;
    virtual bool IsControlRegistered(std::wstring_view progId, long functionId) const = 0;
    /// Asks the frame to open the user interface of a function; true when it agreed.
    virtual bool RequestOpenControl(long functionId) = 0;
};
