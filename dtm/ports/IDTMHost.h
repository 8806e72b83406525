#pragma once

#include "dtm/ports/IPersistenceManager.h"

#include <functional>

class CDeviceType;
class CLocation;
class CFunctionManager;
class IChannelAdministration;
class IContainerServices;
class IDTMBaseCallback;
class IDTMNotification;
class IDTMStatus;
class IFdtInterfaceAccess;
class IPersistenceManager;
class IUIManager;
class IUserInfo;

/// How a change of the data set that the frame asked for ended.
enum class FrameChange {
    /// The user may not change the set. The frame has been told why.
    Refused,
    /// The frame refused the data set's lock. It is told nothing more: the refusal was its own.
    NotLocked,
    /// The change ran, and was published where it changed the set.
    Taken,
};

/// The DTM object as the layers below the core see it. What it hands out lives as long as it does.
class IDTMHost {
public:
    virtual ~IDTMHost() = default;

    virtual IDTMNotification& GetNotification() = 0;
    virtual IContainerServices& GetContainerServices() = 0;
    virtual IDTMStatus& GetStatus() = 0;
    virtual IFdtInterfaceAccess& GetInterfaceAccess() = 0;
    virtual IChannelAdministration& GetChannelAdministration() = 0;
    virtual IDTMBaseCallback& GetCallback() = 0;
    virtual IUIManager& GetUIManager() = 0;
    virtual IPersistenceManager& GetPersistenceManager() = 0;
    virtual IUserInfo& GetUserInfo() = 0;
    virtual CFunctionManager& GetFunctionManager() = 0;
    virtual CDeviceType& GetDeviceType() = 0;

    /// Publishes the data set under its lock. Failures are only logged.
    virtual void LockPublishUnlockSequence() = 0;
    /// Whether the user may change the data set, whichever road of the frame the change takes. An observer may not: the
    /// frame is told why, and nothing may change.
    virtual bool MayChangeDataSet(const CLocation& location) = 0;
    /// The frame has changed the data set, under its lock: the set says so and is published.
    virtual void PublishChangeByFrame() = 0;

    /// The one road of every change that the frame makes to the data set, whichever document brings it: the user's
    /// right, the data set's lock, the change, and its publish where `change` answers that it changed the set. What
    /// `change` throws leaves once the lock is back.
    FrameChange ChangeByFrame(const CLocation& location, const std::function<bool()>& change)
    {
        if (!MayChangeDataSet(location)) {
            return FrameChange::Refused;
        }
        const CDataSetLock lock(GetPersistenceManager());
        if (!lock) {
            return FrameChange::NotLocked;
        }
        if (change()) {
            // The frame saves what was published last, so a bare save request would store the old set.
            PublishChangeByFrame();
        }
        return FrameChange::Taken;
    }
};
