#pragma once

#include "dtm/DeviceModel/transfer/TransferService.h"

#include <set>

/// Writes the applied values of the offline set to the device, and then reads what depends on them. What was written
/// before a failure or a cancel stays written.
class CDownloadService final : public CTransferService {
public:
    explicit CDownloadService(const CUpDownLoadEnvironment& environment);

    /// The caller holds the data-set lock.
    bool PerformDownloadToDevice(bool& cancelled);

private:
    /// A value that an entry would refuse, wherever it came from: none is sent as the DTM's own.
    std::optional<std::wstring> Refusal() const override;
    /// A value that the actuator that was found would refuse. What the limits read of it and it has not told on this
    /// connection is read first; a fact that it does not tell fails the download.
    std::optional<std::wstring> RefusalByDevice() const override;
    /// The applied values judged on what is known of the device, or on nothing of it where `device` is null.
    std::optional<std::wstring> RefusalFor(const IVirtualMemory* device) const;
    Outcome Transfer(const COfflineSetOwner::CTransfer& transfer) override;
    void Conclude(Outcome outcome) override;

    std::set<ParameterId> CollectDependents() const;
    void DownloadParameters() const;
};
