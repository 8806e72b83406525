#pragma once

#include "dtm/DeviceModel/memory/BinaryBuffer.h"
#include "dtm/DeviceModel/transfer/TransferService.h"

/// Copies the device's configuration into the offline set: all of it, or after a failure or a cancel none of it.
class CUploadService final : public CTransferService {
public:
    explicit CUploadService(const CUpDownLoadEnvironment& environment);

    /// The caller holds the data-set lock.
    bool PerformUploadFromDevice(bool& cancelled);

private:
    /// The offline set as it was before an upload.
    struct SavedImages {
        CBinaryBuffer working;
        CBinaryBuffer committed;
    };

    Outcome Transfer() override;
    void Conclude(Outcome outcome) override;

    /// Discards the edits that were not applied, once they are saved.
    SavedImages PrepareUpload() const;
    void UploadParameters() const;
    void UploadParameter(ParameterId id) const;
    void Commit() const;
    void Restore(const SavedImages& saved) const;
};
