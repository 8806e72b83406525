/*
 * Sends the applied values of the offline set to the device and reads back the parameters that
 * depend on them. Two checks can refuse the download: one judges the values alone, the other also
 * against the online set, after reading the facts that the limits need. Both go through the same
 * judging loop, which looks at what each write carries. Transfer then does the writes before the
 * read-backs, and its result tells a cancel from a finished run; a failure leaves as an exception.
 */
#include "dtm/DeviceModel/transfer/DownloadService.h"

#include "dtm/DeviceModel/common/CommonServices.h"
#include "dtm/DeviceModel/communication/ICommunication.h"
#include "dtm/DeviceModel/communication/OnlineSetOwner.h"
#include "dtm/DeviceModel/memory/Parameters.h"
#include "dtm/DeviceModel/memory/IVirtualMemory.h"
#include "dtm/DeviceModel/parameters/PrimitiveParameter.h"
#include "dtm/foundation/errors/Catch.h"
#include "dtm/ports/IDTMHost.h"
#include "dtm/foundation/text/LanguageSupport.h"
#include "dtm/ports/IPersistenceManager.h"
#include "platform/text/Format.h"
#include "platform/thread/Locks.h"

CDownloadService::CDownloadService(const CUpDownLoadEnvironment& environment)
    : CTransferService(environment, COfflineSetOwner::TransferKind::Download, L"DOWNLOAD_SERVICE_PROGRESS",
                       L"DOWNLOAD_SERVICE_UNAPPLIED_DATA")
{
}

bool CDownloadService::PerformDownloadToDevice(bool& cancelled)
{
    bool declined = false;
    return Perform(L"CDownloadService::PerformDownloadToDevice", cancelled, declined);
}

std::optional<std::wstring> CDownloadService::Refusal() const
{
    return RefusalFor(nullptr);
}

std::optional<std::wstring> CDownloadService::RefusalByDevice() const
{
    const IValueLimits* const limits = OfflineSet().GetValueLimits();
    const IVirtualMemory& online = m_environment.parameters.GetMemory(kOnlineMemory);
    // Takes the lock for each question only, so this function does not hold it while ReadParameter
    // waits for the device.
    const auto told = [&](ParameterId fact) {
        const CAutoLock lock(online.GetLock());
        return online.GetPrimitiveParameter(fact).IsValueValid();
    };
    // Without limits the span is empty, and the judging below starts at once.
    for (const ParameterId fact : limits ? limits->DeviceFacts() : std::span<const ParameterId>()) {
        if (!told(fact)) {
            // Not every answer that cannot be read tells the frame so by itself, and a fact that stays unknown leaves
            // nothing to judge the download by: it is refused with a word, whatever the read's failure was.
            CatchAndLog(Here(), [&] { m_environment.communication.ReadParameter(fact); });
        }
        // Asked again because the read's failure was swallowed: only a value that is now valid
        // counts. The first fact still unknown ends the check.
        if (!told(fact)) {
            return text::Format(GetLanguageText(L"COMMUNICATION_SERVICE_ERROR_READING_PARAM"),
                                m_environment.communication.NameParameter(fact));
        }
    }
    std::optional<std::wstring> refusal;
    m_environment.onlineSet.LookAtDevice([&](const IVirtualMemory& device) { refusal = RefusalFor(&device); });
    return refusal;
}

std::optional<std::wstring> CDownloadService::RefusalFor(const IVirtualMemory* device) const
{
    // The transfer holds the set: what is judged here, the applied values, is what the writes send.
    const CAutoLock lock(OfflineSet().GetLock());
    for (const ParameterId written : Ids()) {
        // One write can carry more parameters than the one it is named for, so each carried value
        // is judged, and the message names the carried one.
        for (const ParameterId id :
             m_environment.communication.CarriedBy(written, CommandDirection::Write, OfflineSet())) {
            const auto* const parameter = dynamic_cast<const CPrimitiveParameter*>(OfflineSet().FindParameter(id));
            // An id that is unknown or not a primitive parameter gives null from the cast and
            // passes unjudged.
            if (const std::optional<std::wstring> refusal =
                    parameter ? parameter->RefusalOn({OfflineSet(), ValueImage::Main, device}) : std::nullopt) {
                const std::wstring message = text::Format(GetLanguageText(L"DOWNLOAD_SERVICE_REFUSED_VALUE"),
                                                          m_environment.communication.NameParameter(id), *refusal);
                m_environment.commonServices.GetLogger().Log(ModelLogLevel::Error, L"Download refused", message);
                return message;
            }
        }
    }
    return std::nullopt;
}

CTransferService::Outcome CDownloadService::Transfer(const COfflineSetOwner::CTransfer&)
{
    DownloadParameters();
    // A cancel during the read-backs also ends here, although every write may have been made by
    // then.
    if (IsCancelled()) {
        return Outcome::Cancelled;
    }
    ReportProgress(kComplete);
    return Outcome::Done;
}

void CDownloadService::Conclude(Outcome)
{
    // Asks for a save request without forcing it, whatever the outcome, since a failed or
    // cancelled run may have written values too.
    m_environment.dtm.GetPersistenceManager().Publish(true, false);
}

std::set<ParameterId> CDownloadService::CollectDependents() const
{
    // The set merges duplicates: two written parameters that share one dependent cause a single
    // read of it.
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
    // The cancel is looked at between writes, so a write that has begun is finished first.
    for (std::size_t index = 0; index < Ids().size() && !IsCancelled(); ++index) {
        try {
            m_environment.communication.WriteParameter(Ids()[index], false);
        } catch (...) {
            // The failure is logged with its parameter before the exception goes on, which skips
            // the remaining writes and the read-backs.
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
