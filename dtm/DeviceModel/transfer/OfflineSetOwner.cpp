#include "dtm/DeviceModel/transfer/OfflineSetOwner.h"

#include "dtm/DeviceModel/memory/Parameters.h"
#include "dtm/DeviceModel/parameters/PrimitiveParameter.h"
#include "dtm/foundation/errors/Catch.h"
#include "dtm/ports/IDTMHost.h"
#include "dtm/ports/IDTMStatus.h"
#include "dtm/ports/IPersistenceManager.h"
#include "platform/thread/Locks.h"

COfflineSetOwner::CTransfer::CTransfer(COfflineSetOwner& owner) : m_owner(owner)
{
    const std::scoped_lock lock(m_owner.m_mutex);
    m_owner.m_transferring = true;
}

COfflineSetOwner::CTransfer::~CTransfer()
{
    CatchAndLog(L"COfflineSetOwner::CTransfer::~CTransfer", [&] {
        std::unique_lock lock(m_owner.m_mutex);
        m_owner.m_transferring = false;
        if (!std::exchange(m_owner.m_applyWaits, false)) {
            return;
        }
        const std::vector<ParameterId> restored = m_owner.PutEditsBack();
        lock.unlock();
        m_owner.Conclude(m_owner.CommitEdits(), restored);
    });
}

COfflineSetOwner::COfflineSetOwner(CParameters& parameters, IDTMHost& dtm) : m_parameters(parameters), m_dtm(dtm) {}

void COfflineSetOwner::Apply()
{
    std::unique_lock lock(m_mutex);
    if (m_transferring) {
        TakeEditsAside();
        m_applyWaits = true;
        return;
    }
    const bool changed = CommitEdits();
    lock.unlock();
    Conclude(changed, {});
}

bool COfflineSetOwner::CommitEdits()
{
    IVirtualMemory& offline = m_parameters.GetMemory(kOfflineMemory);
    const CAutoLock lock(offline.GetLock());
    return offline.GetBufferAdministration().RevertToShadow();
}

void COfflineSetOwner::Conclude(bool changed, const std::vector<ParameterId>& restored)
{
    IVirtualMemory& offline = m_parameters.GetMemory(kOfflineMemory);
    for (const ParameterId id : restored) {
        offline.NotifyChange(ParameterEvent::ValueSet, id);
    }
    m_dtm.GetStatus().SetDataSetState(DataSetState::ValidModified);
    if (changed) {
        m_dtm.GetPersistenceManager().Publish(/*signalSaveRequest*/ true, /*force*/ true);
    }
}

void COfflineSetOwner::TakeEditsAside()
{
    IVirtualMemory& offline = m_parameters.GetMemory(kOfflineMemory);
    const CAutoLock lock(offline.GetLock());
    const CBinaryBuffer& working = offline.GetBuffer(ValueImage::Working);
    for (const ParameterId id : offline.GetParameterIds()) {
        const auto* primitive = dynamic_cast<const CPrimitiveParameter*>(offline.FindParameter(id));
        if (primitive && !primitive->GetValueWrapper().IsEqualToShadow()) {
            const CValueWrapper& value = primitive->GetValueWrapper();
            const ByteView bytes = working.View(value.GetOffset(), value.GetSize());
            m_edits[id].assign(bytes.begin(), bytes.end());
        }
    }
}

std::vector<ParameterId> COfflineSetOwner::PutEditsBack()
{
    IVirtualMemory& offline = m_parameters.GetMemory(kOfflineMemory);
    const CAutoLock lock(offline.GetLock());
    CBinaryBuffer working = offline.GetBuffer(ValueImage::Working);
    std::vector<ParameterId> restored;
    for (const auto& [id, bytes] : std::exchange(m_edits, {})) {
        const CValueWrapper& value = offline.GetPrimitiveParameter(id).GetValueWrapper();
        if (!std::ranges::equal(working.View(value.GetOffset(), value.GetSize()), bytes)) {
            working.Write(bytes, value.GetOffset());
            restored.push_back(id);
        }
    }
    offline.GetBufferAdministration().CopyBufferFrom(working);
    return restored;
}
