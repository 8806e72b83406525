#pragma once

#include "dtm/DeviceModel/common/ModelTypes.h"
#include "dtm/DeviceModel/transfer/OfflineSetOwner.h"

#include <mutex>
#include <optional>
#include <string>
#include <vector>

class CLocation;
class COnlineSetOwner;
class CParameters;
class ICommonServices;
class ICommunication;
class IDTMHost;
class IVirtualMemory;

/// What an upload and a download work with. It owns none of it.
struct CUpDownLoadEnvironment {
    ICommunication& communication;
    CParameters& parameters;
    ICommonServices& commonServices;
    IDTMHost& dtm;
    COfflineSetOwner& offlineSet;
    /// What the device has told on the present connection.
    const COnlineSetOwner& onlineSet;
};

/// What upload and download share: the list of parameters, the check of the device, the switch to the offline set,
/// the hold on the offline set, the progress and the cancel. A transfer runs on the worker thread, and is named and
/// cancelled from the frame's.
class CTransferService {
public:
    CTransferService(const CTransferService&) = delete;
    CTransferService& operator=(const CTransferService&) = delete;
    virtual ~CTransferService() = default;

    /// The list is filled during start-up. It keeps its order, and any repetition.
    void AddParameter(ParameterId id) { m_ids.push_back(id); }
    void RemoveParameter(ParameterId id);
    void ClearParameters() { m_ids.clear(); }
    bool ContainsParameter(ParameterId id) const;

    /// Names the request that the next transfer serves.
    void SetInvokeId(std::wstring_view invokeId);
    /// Stops that request before its next parameter, and has no effect on any other. False when it is neither the
    /// running one nor the one named last.
    bool Cancel(std::wstring_view invokeId);

    /// Asks the user whether edits that were not applied may be discarded, which they are at once, or during a
    /// transfer once it puts in what it read, whole. True when the user agreed or there was none.
    bool ConfirmUnappliedData() const;

protected:
    /// Declined: the user kept the edits that the transfer would discard, so it did not run, and nothing failed.
    enum class Outcome { Done, Cancelled, Declined, Failed };

    static constexpr std::size_t kComplete = 100;

    CTransferService(const CUpDownLoadEnvironment& environment, COfflineSetOwner::TransferKind kind,
                     std::wstring_view progressKey, std::wstring_view unappliedKey);

    /// The whole transfer. It never throws, and leaves the selection of the sets as it found it.
    bool Perform(const CLocation& location, bool& cancelled, bool& declined);

    const std::vector<ParameterId>& Ids() const { return m_ids; }
    IVirtualMemory& OfflineSet() const;
    bool IsCancelled() const;
    /// At kComplete the frame closes its progress display.
    void ReportProgress(std::size_t percent) const;
    void ReportStep(std::size_t step, std::size_t stepCount) const { ReportProgress(step * kComplete / stepCount); }
    /// Reports that there is nothing to transfer, if that is so.
    bool ReportIfEmpty() const;
    void LogFailure(std::wstring_view text, std::wstring_view formatKey, ParameterId id) const;

    const CUpDownLoadEnvironment m_environment;

private:
    /// Why the transfer must not touch the device, asked once it holds the set; nothing when it may go ahead.
    virtual std::optional<std::wstring> Refusal() const { return std::nullopt; }
    /// Why the transfer must not touch the device that the identity check found, asked before the first record moves;
    /// nothing when it may go ahead. It may throw.
    virtual std::optional<std::wstring> RefusalByDevice() const { return std::nullopt; }
    /// Moves the parameters while the offline set is selected. It may throw.
    virtual Outcome Transfer(const COfflineSetOwner::CTransfer& transfer) = 0;
    /// Follows every Transfer, once the earlier selection is back.
    virtual void Conclude(Outcome outcome) = 0;

    Outcome TransferOnOfflineSet(const CLocation& location, const COfflineSetOwner::CTransfer& transfer);

    const COfflineSetOwner::TransferKind m_kind;
    const std::wstring_view m_progressKey;
    const std::wstring_view m_unappliedKey;
    std::vector<ParameterId> m_ids;

    mutable std::mutex m_mutex;
    std::wstring m_nextId;
    std::optional<std::wstring> m_runningId;
    std::optional<std::wstring> m_cancelledId;
};
