#pragma once

#include "dtm/DeviceModel/common/ModelTypes.h"
#include "dtm/DeviceModel/communication/OnlineSetOwner.h"
#include "dtm/foundation/threading/WorkerQueue.h"
#include "interfaces/Protocol.h"

#include <string>
#include <string_view>
#include <vector>

enum class CommandRequestType {
    Upload = 0,
    Download = 1,
    IdentityCheck = 2,
    EditSession = 3,
    StartMethod = 5,
    CloseConnection = 6,
};

/// One piece of work for the DTM's worker thread.
struct CommandRequest {
    CommandRequestType type;
    /// The frame's name for a transfer or an identity check.
    std::wstring invokeId{};
    /// The detail of a session command, or the name of a method.
    std::wstring argument{};
    ViewType viewType = ViewType::Default;
    SessionCommand subCommand = SessionCommand::Start;
    /// The user interface that starts the method.
    std::wstring progId{};
    /// The user interface that asked for the read or write, if it gave its name.
    std::wstring requesterProgId{};
    /// For a write of the online set: which it is, as the set knows it.
    OnlineWrite write{};
    /// A read that the DTM makes of its own accord. No view waits for it, and it is not worth a new connection.
    bool isOwn = false;
};

/// Matches the session commands of one kind.
class CManageEditSessionPredicate final : public Threading::CPredicateBase<CommandRequest> {
public:
    explicit CManageEditSessionPredicate(SessionCommand command) : m_command(command) {}

    /// Unless `abortAll` is set, only those of one user interface.
    CManageEditSessionPredicate(SessionCommand command, std::wstring_view progId, bool abortAll)
        : m_command(command), m_progId(progId), m_matchesProgId(!abortAll)
    {
    }

    bool operator()(const CommandRequest& request) const override
    {
        return request.type == CommandRequestType::EditSession && request.subCommand == m_command &&
               (!m_matchesProgId || IsOfUserInterface(request.requesterProgId));
    }

private:
    /// A window of a user interface asks by the user interface's ProgID, or by that, the mark and a tag of its own.
    bool IsOfUserInterface(std::wstring_view requester) const
    {
        return requester.starts_with(m_progId) &&
               (requester.size() == m_progId.size() || requester[m_progId.size()] == kWindowTagMark);
    }

    SessionCommand m_command;
    std::wstring m_progId;
    bool m_matchesProgId = false;
};

/// Matches every request, and remembers those whose end the frame is waiting for.
class CFlushPredicate final {
public:
    bool operator()(const CommandRequest& request)
    {
        if (request.type <= CommandRequestType::IdentityCheck) {
            m_awaited.push_back(request);
        }
        return true;
    }

    const std::vector<CommandRequest>& GetAwaited() const { return m_awaited; }

private:
    std::vector<CommandRequest> m_awaited;
};
