#pragma once

#include "dtm/DeviceModel/transfer/TransferService.h"

/// Copies the device's configuration into the offline set: all of it, or after a failure or a cancel none of it.
class CUploadService final : public CTransferService {
public:
    explicit CUploadService(const CUpDownLoadEnvironment& environment);

    /// The caller holds the data-set lock.
    bool PerformUploadFromDevice(bool& cancelled);
    /// The same, and `declined` tells an upload that the user declined, to keep the edits that no Apply took: it has
    /// not run, and nothing failed.
    bool PerformUploadFromDevice(bool& cancelled, bool& declined);

private:
    Outcome Transfer(const COfflineSetOwner::CTransfer& transfer) override;
    void Conclude(Outcome outcome) override;

    void UploadParameters(const COfflineSetOwner::CTransfer& transfer) const;
    void UploadParameter(const COfflineSetOwner::CTransfer& transfer, ParameterId id) const;
};
