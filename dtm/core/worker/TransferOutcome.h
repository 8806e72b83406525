#pragma once

#include "interfaces/Protocol.h"

#include <optional>
#include <string_view>

/// What came of an upload or a download on the worker, and so what the views hear of its end.
struct TransferOutcome {
    bool threw = false;
    bool locked = false;
    bool succeeded = false;
    bool cancelled = false;

    /// What the views hear as soon as the transfer has stopped: an exception, at once.
    std::optional<std::wstring_view> FirstStatus() const
    {
        return threw ? std::optional(kTransferError) : std::nullopt;
    }

    /// What they hear once the frame has heard the end of an upload: always one.
    std::wstring_view LastUploadStatus() const { return Status(); }

    /// What they hear at the end of a download. Only one that held the lock ends with a status of its own, and that
    /// is one alone: after an exception it has been told already.
    std::optional<std::wstring_view> LastDownloadStatus() const
    {
        return cancelled || (locked && !threw) ? std::optional(Status()) : std::nullopt;
    }

private:
    std::wstring_view Status() const
    {
        return cancelled ? kTransferCanceled : succeeded ? kTransferSuccess : kTransferError;
    }
};
