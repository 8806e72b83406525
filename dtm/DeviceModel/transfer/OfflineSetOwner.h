#pragma once

#include "dtm/DeviceModel/common/ModelTypes.h"
#include "dtm/DeviceModel/memory/BinaryBuffer.h"

#include <condition_variable>
#include <map>
#include <mutex>
#include <vector>

class CParameters;
class IDTMHost;

/// Commits the user's edits of the offline set, and lets a transfer have the set to itself from its start to its end.
/// An Apply that comes meanwhile takes the edits aside and is carried out once the transfer has ended, so that a
/// transfer never publishes a set that it has half filled, nor sends or reports a set that changed under it. A transfer
/// that comes while an Apply publishes what it committed begins once that is published.
class COfflineSetOwner {
public:
    /// Held by a transfer for as long as it runs; its end carries out an Apply that waited. Its start waits for an
    /// Apply that is publishing, and nothing that the frame is called for meanwhile waits for the worker.
    class CTransfer {
    public:
        explicit CTransfer(COfflineSetOwner& owner);
        ~CTransfer();
        CTransfer(const CTransfer&) = delete;
        CTransfer& operator=(const CTransfer&) = delete;

    private:
        COfflineSetOwner& m_owner;
    };

    COfflineSetOwner(CParameters& parameters, IDTMHost& dtm);

    /// Never waits for a transfer.
    void Apply();

private:
    /// True when the applied values changed.
    bool CommitEdits();
    /// Tells the views of the edits that were put back, and the frame of the change. It lets go of the lock for that,
    /// since the frame may call back, and holds it again when it returns; no transfer begins meanwhile.
    void Conclude(std::unique_lock<std::mutex>& lock, bool changed, const std::vector<ParameterId>& restored);
    /// The edits as the user made them: the transfer may overwrite them in the working image before it ends.
    void TakeEditsAside();
    /// Commits the edits that a waiting Apply took aside, and nothing that the user edited since or that the user had
    /// left unapplied before the transfer. True when the applied values changed; restored are the parameters whose
    /// edits the transfer had overwritten.
    bool CommitEditsAside(std::vector<ParameterId>& restored);

    CParameters& m_parameters;
    IDTMHost& m_dtm;

    std::mutex m_mutex;
    std::condition_variable m_concluded;
    /// The Applies that are publishing what they committed.
    int m_concluding = 0;
    bool m_transferring = false;
    bool m_applyWaits = false;
    /// Of each parameter with an edit at an Apply that waits, the bytes of the edit.
    std::map<ParameterId, std::vector<std::uint8_t>> m_edits;
};
