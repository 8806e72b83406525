#pragma once

#include "dtm/ports/IUserInfo.h"
#include "platform/thread/Locks.h"

#include <optional>
#include <string_view>

class CLocation;

/// The FDT user information that came with IDtm::Config. Safe on any thread.
class CUserInfo final : public IUserInfo {
public:
    /// Throws CBaseException.
    void LoadFromXML(std::wstring_view text);

    UserLevel GetUserLevel() const override;
    bool IsAdministrator() const override;
    bool IsOEMService() const override;

private:
    struct Rights {
        UserLevel level;
        bool administrator;
        bool oemService;
    };

    Rights GetRights(const CLocation& location) const;

    Threading::CCriticalSection m_lock;
    std::optional<Rights> m_rights;
};
