#pragma once

#include "dtm/foundation/text/FdtEnumerations.h"

/// The user for whom the frame has configured the DTM.
class IUserInfo {
public:
    virtual ~IUserInfo() = default;

    /// Observer until the frame has named a user.
    virtual UserLevel GetUserLevel() const = 0;
    // Both throw CBaseException until the frame has named a user.
    virtual bool IsAdministrator() const = 0;
    virtual bool IsOEMService() const = 0;
};
