#pragma once

#include "dtm/DeviceModel/common/ModelTypes.h"

#include <atomic>
#include <vector>

class CLocation;
class COnlineSetOwner;
class ICommunication;
class IDTMHost;
class IVirtualMemory;

/// Which parameters make up a consistent online data set.
enum class ParameterSelection { WithHooks, AllReadable };

/// Reads one coherent snapshot of the device into the online set. Whether the set holds one is the set's owner's to
/// know: a snapshot is of the device that the owner knew when its reads began, and a new connection makes it old.
class COnlineConsistencyService {
public:
    COnlineConsistencyService(ICommunication& communication, IVirtualMemory& onlineSet, COnlineSetOwner& owner,
                              IDTMHost& dtm);

    /// Runs on the worker thread, and tells the frame and the user interfaces how far it is. A failure is no more than
    /// the answer false.
    bool CreateConsistentOnlineDataSet();
    /// From any thread. Without a run under way it ends the next one at its start.
    void RequestCancel() { m_cancelRequested = true; }

    bool IsOnlineDataSetConsistent() const;
    void InvalidateOnlineDataSet();
    /// Of the device that the set's owner knows now.
    void SetOnlineDataSetConsistent();

    ParameterSelection GetParameterSelection() const { return m_selection; }
    void SetParameterSelection(ParameterSelection selection) { m_selection = selection; }

private:
    void AbortIfCancelled(const CLocation& location) const;
    void SignalStart() const;
    void SignalEnd(bool success);
    void ReadSelectedParameters() const;
    void ReadParameters(const std::vector<ParameterId>& ids) const;
    void ReadWithRetries(ParameterId id) const;

    ICommunication& m_communication;
    IVirtualMemory& m_onlineSet;
    COnlineSetOwner& m_owner;
    IDTMHost& m_dtm;
    ParameterSelection m_selection = ParameterSelection::WithHooks;
    std::atomic<bool> m_cancelRequested = false;
};

/// Those of the ids that need a read of their own, because no pending read delivers them. They are pending afterwards.
std::vector<ParameterId> RegisterReads(ICommunication& communication, std::vector<ParameterId> ids);
