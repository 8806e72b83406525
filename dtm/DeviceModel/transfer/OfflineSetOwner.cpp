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
    std::unique_lock lock(m_owner.m_mutex);
    // What an Apply publishes would otherwise be the set that this transfer is filling.
    m_owner.m_concluded.wait(lock, [this] { return m_owner.m_concluding == 0; });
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
        std::vector<ParameterId> restored;
        const bool changed = m_owner.CommitEditsAside(restored);
        m_owner.Conclude(lock, changed, restored);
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
    Conclude(lock, changed, {});
}

bool COfflineSetOwner::CommitEdits()
{
    IVirtualMemory& offline = m_parameters.GetMemory(kOfflineMemory);
    const CAutoLock lock(offline.GetLock());
    return offline.GetBufferAdministration().RevertToShadow();
}

void COfflineSetOwner::Conclude(std::unique_lock<std::mutex>& lock, bool changed,
                                const std::vector<ParameterId>& restored)
{
    // Counts the Apply as publishing from before the lock is let go until it is held again, however it returns.
    class CConcluding {
    public:
        CConcluding(COfflineSetOwner& owner, std::unique_lock<std::mutex>& lock) : m_owner(owner), m_lock(lock)
        {
            ++m_owner.m_concluding;
            m_lock.unlock();
        }
        ~CConcluding()
        {
            m_lock.lock();
            --m_owner.m_concluding;
            m_owner.m_concluded.notify_all();
        }
        CConcluding(const CConcluding&) = delete;
        CConcluding& operator=(const CConcluding&) = delete;

    private:
        COfflineSetOwner& m_owner;
        std::unique_lock<std::mutex>& m_lock;
    };

    const CConcluding concluding(*this, lock);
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

bool COfflineSetOwner::CommitEditsAside(std::vector<ParameterId>& restored)
{
    IVirtualMemory& offline = m_parameters.GetMemory(kOfflineMemory);
    const CAutoLock lock(offline.GetLock());
    IParameterBufferAdministration& images = offline.GetBufferAdministration();
    CBinaryBuffer edited = offline.GetBuffer(ValueImage::Working);
    CBinaryBuffer applied = offline.GetBuffer(ValueImage::Main);
    for (const auto& [id, bytes] : std::exchange(m_edits, {})) {
        const CValueWrapper& value = offline.GetPrimitiveParameter(id).GetValueWrapper();
        // An edit made since the Apply stays an edit; one that the transfer overwrote is shown again.
        if (value.IsEqualToShadow() && !std::ranges::equal(edited.View(value.GetOffset(), value.GetSize()), bytes)) {
            edited.Write(bytes, value.GetOffset());
            restored.push_back(id);
        }
        applied.Write(bytes, value.GetOffset());
    }
    images.CopyBufferFrom(applied);
    const bool changed = images.RevertToShadow();
    images.CopyBufferFrom(edited);
    return changed;
}
