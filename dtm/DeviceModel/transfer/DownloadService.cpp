#include "dtm/DeviceModel/transfer/DownloadService.h"

#include "dtm/DeviceModel/communication/ICommunication.h"
#include "dtm/DeviceModel/parameters/PrimitiveParameter.h"
#include "dtm/foundation/errors/Catch.h"
#include "dtm/ports/IDTMHost.h"
#include "dtm/ports/IPersistenceManager.h"

CDownloadService::CDownloadService(const CUpDownLoadEnvironment& environment)
    : CTransferService(environment, COfflineSetOwner::TransferKind::Download, L"DOWNLOAD_SERVICE_PROGRESS",
                       L"DOWNLOAD_SERVICE_UNAPPLIED_DATA")
{
}

bool CDownloadService::PerformDownloadToDevice(bool& cancelled)
{
    return Perform(L"CDownloadService::PerformDownloadToDevice", cancelled);
}

CTransferService::Outcome CDownloadService::Transfer(const COfflineSetOwner::CTransfer&)
{
    DownloadParameters();
    if (IsCancelled()) {
        return Outcome::Cancelled;
    }
    ReportProgress(kComplete);
    return Outcome::Done;
}

void CDownloadService::Conclude(Outcome)
{
    m_environment.dtm.GetPersistenceManager().Publish(true, false);
}

std::set<ParameterId> CDownloadService::CollectDependents() const
{
    std::set<ParameterId> dependents;
    for (const ParameterId id : Ids()) {
        for (const CPrimitiveParameter* dependent : OfflineSet().GetPrimitiveParameter(id).GetDependentParameters()) {
            dependents.insert(dependent->GetId());
        }
    }
    return dependents;
}

void CDownloadService::DownloadParameters() const
{
    const std::set<ParameterId> dependents = CollectDependents();
    if (ReportIfEmpty()) {
        return;
    }

    const std::size_t stepCount = Ids().size() + dependents.size();
    std::size_t step = 0;
    for (std::size_t index = 0; index < Ids().size() && !IsCancelled(); ++index) {
        try {
            m_environment.communication.WriteParameter(Ids()[index], false);
        } catch (...) {
            LogFailure(L"Error during download", L"DOWNLOAD_SERVICE_ERROR_WRITING_PARAM", Ids()[index]);
            RethrowCurrent(L"CDownloadService::DownloadParameters");
        }
        step = index;
        ReportStep(step, stepCount);
    }

    // Also after a cancel: some of the writes may have been made.
    for (const ParameterId id : dependents) {
        m_environment.communication.ReadParameter(id);
        ReportStep(step++, stepCount);
    }
}
