#include "dtm/DeviceModel/transfer/UploadService.h"

#include "dtm/DeviceModel/communication/ICommunication.h"
#include "dtm/DeviceModel/parameters/PrimitiveParameter.h"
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
    return Perform(L"CUploadService::PerformUploadFromDevice", cancelled);
}

CTransferService::Outcome CUploadService::Transfer()
{
    // The values that the user sees are replaced, so edits that no Apply took go only with the user's word.
    if (!ConfirmUnappliedData()) {
        ReportProgress(kComplete);
        return Outcome::Cancelled;
    }
    UploadParameters();
    ReportProgress(kComplete);
    return IsCancelled() ? Outcome::Cancelled : Outcome::Done;
}

void CUploadService::Conclude(Outcome outcome)
{
    if (outcome == Outcome::Cancelled) {
        return;
    }
    IPersistenceManager& persistence = m_environment.dtm.GetPersistenceManager();
    persistence.SetDirty();
    // A value from the device goes into both images, so the commit has found no change and nothing is marked modified.
    const bool force = outcome == Outcome::Done;
    persistence.Publish(true, force);
}

void CUploadService::UploadParameters() const
{
    if (ReportIfEmpty()) {
        return;
    }
    for (std::size_t step = 0; step < Ids().size() && !IsCancelled(); ++step) {
        try {
            UploadParameter(Ids()[step]);
        } catch (...) {
            LogFailure(L"Error during upload", L"UPLOAD_SERVICE_ERROR_READING_PARAM", Ids()[step]);
            RethrowCurrent(L"CUploadService::UploadParameters");
        }
        ReportStep(step, Ids().size());
    }
}

void CUploadService::UploadParameter(ParameterId id) const
{
    // A read that delivers nothing does not fail. The old value would pass for the device's, and later be downloaded.
    CPrimitiveParameter& parameter = OfflineSet().GetPrimitiveParameter(id);
    const CParameterBase::TimeStamp never;
    parameter.SetChangeTime(never);
    m_environment.communication.ReadParameter(id);
    if (parameter.GetChangeTime() == never) {
        throw CBaseException(Here(), ErrorCode::NoResponse);
    }
}
