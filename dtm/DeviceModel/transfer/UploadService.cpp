#include "dtm/DeviceModel/transfer/UploadService.h"

#include "dtm/DeviceModel/communication/ICommunication.h"
#include "dtm/foundation/errors/Catch.h"
#include "dtm/ports/IDTMHost.h"
#include "dtm/ports/IPersistenceManager.h"

CUploadService::CUploadService(const CUpDownLoadEnvironment& environment)
    : CTransferService(environment, COfflineSetOwner::TransferKind::Upload, L"UPLOAD_SERVICE_PROGRESS",
                       L"UPLOAD_SERVICE_UNAPPLIED_DATA")
{
}

bool CUploadService::PerformUploadFromDevice(bool& cancelled)
{
    bool declined = false;
    return PerformUploadFromDevice(cancelled, declined);
}

bool CUploadService::PerformUploadFromDevice(bool& cancelled, bool& declined)
{
    return Perform(L"CUploadService::PerformUploadFromDevice", cancelled, declined);
}

CTransferService::Outcome CUploadService::Transfer(const COfflineSetOwner::CTransfer& transfer)
{
    // The values that the user sees are replaced, so edits that no Apply took go only with the user's word. Without
    // it the upload has not run, and the frame, which did not cancel it, hears so: only its own cancel ends unheard.
    if (!ConfirmUnappliedData()) {
        ReportProgress(kComplete);
        return Outcome::Declined;
    }
    UploadParameters(transfer);
    ReportProgress(kComplete);
    return IsCancelled() ? Outcome::Cancelled : Outcome::Done;
}

void CUploadService::Conclude(Outcome outcome)
{
    if (outcome == Outcome::Cancelled) {
        return;
    }
    // What is to be stored follows from what the offline set's owner holds and stored last. Whether the frame was
    // asked to store it, the end of the transfer tells the frame, which publishes again and fails a transfer whose
    // data set another user kept from being published.
    m_environment.dtm.GetPersistenceManager().Publish(/*signalSaveRequest*/ true, /*force*/ false);
}

void CUploadService::UploadParameters(const COfflineSetOwner::CTransfer& transfer) const
{
    if (ReportIfEmpty()) {
        return;
    }
    for (std::size_t step = 0; step < Ids().size() && !IsCancelled(); ++step) {
        try {
            UploadParameter(transfer, Ids()[step]);
        } catch (...) {
            LogFailure(L"Error during upload", L"UPLOAD_SERVICE_ERROR_READING_PARAM", Ids()[step]);
            RethrowCurrent(L"CUploadService::UploadParameters");
        }
        ReportStep(step, Ids().size());
    }
}

void CUploadService::UploadParameter(const COfflineSetOwner::CTransfer& transfer, ParameterId id) const
{
    // A read that delivers nothing does not fail. The old value would pass for the device's, and later be downloaded.
    m_environment.communication.ReadParameter(id);
    if (!transfer.HasRead(id)) {
        throw CBaseException(Here(), ErrorCode::NoResponse);
    }
}
