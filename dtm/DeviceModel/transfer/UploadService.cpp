#include "dtm/DeviceModel/transfer/UploadService.h"

#include "dtm/DeviceModel/communication/ICommunication.h"
#include "dtm/DeviceModel/parameters/PrimitiveParameter.h"
#include "dtm/foundation/errors/Catch.h"
#include "dtm/ports/IDTMHost.h"
#include "dtm/ports/IDTMStatus.h"
#include "dtm/ports/IPersistenceManager.h"
#include "platform/thread/Locks.h"

CUploadService::CUploadService(const CUpDownLoadEnvironment& environment)
    : CTransferService(environment, L"UPLOAD_SERVICE_PROGRESS")
{
}

bool CUploadService::PerformUploadFromDevice(bool& cancelled)
{
    return Perform(L"CUploadService::PerformUploadFromDevice", cancelled);
}

CTransferService::Outcome CUploadService::Transfer()
{
    const SavedImages saved = PrepareUpload();
    try {
        UploadParameters();
        if (IsCancelled()) {
            ReportProgress(kComplete);
            Restore(saved);
            return Outcome::Cancelled;
        }
        Commit();
        ReportProgress(kComplete);
        m_environment.dtm.GetStatus().SetDataSetState(DataSetState::AllDataLoaded);
        return Outcome::Done;
    } catch (...) {
        Restore(saved);
        throw;
    }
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

CUploadService::SavedImages CUploadService::PrepareUpload() const
{
    IVirtualMemory& offline = OfflineSet();
    const CAutoLock lock(offline.GetLock());
    SavedImages saved{offline.GetBuffer(ValueImage::Working), offline.GetBuffer(ValueImage::Main)};
    if (IParameterBufferAdministration& images = offline.GetBufferAdministration(); images.IsModified()) {
        images.AcceptChanges();
    }
    return saved;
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

void CUploadService::Commit() const
{
    IVirtualMemory& offline = OfflineSet();
    const CAutoLock lock(offline.GetLock());
    offline.ActivateParameterHooks(false);
    // Every value read went into both images already. What the working image holds beyond them are edits that the
    // user made meanwhile and has not applied: they stay edits, and only an Apply commits them.
}

void CUploadService::Restore(const SavedImages& saved) const
{
    IVirtualMemory& offline = OfflineSet();
    const CAutoLock lock(offline.GetLock());
    // The views have shown each value as it arrived. Unless they hear of the old ones, they show values that the data
    // set no longer holds, and the next Apply of such a page stores what the user never chose.
    std::vector<ParameterId> restored;
    for (const ParameterId id : offline.GetParameterIds()) {
        const auto* primitive = dynamic_cast<const CPrimitiveParameter*>(offline.FindParameter(id));
        if (primitive && !primitive->GetValueWrapper().IsEqualToBuffer(saved.working)) {
            restored.push_back(id);
        }
    }
    offline.GetBuffer(ValueImage::Working) = saved.working;
    offline.GetBuffer(ValueImage::Main) = saved.committed;
    offline.ActivateParameterHooks(true);
    for (const ParameterId id : restored) {
        offline.NotifyChange(ParameterEvent::ValueSet, id);
    }
}
