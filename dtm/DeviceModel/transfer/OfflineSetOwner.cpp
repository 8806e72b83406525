#include "dtm/DeviceModel/transfer/OfflineSetOwner.h"

#include "dtm/DeviceModel/memory/Parameters.h"
#include "dtm/DeviceModel/parameters/PrimitiveParameter.h"
#include "dtm/foundation/errors/BaseException.h"
#include "dtm/fdt/dialog/UserDialog.h"
#include "dtm/foundation/errors/Catch.h"
#include "dtm/foundation/text/LanguageSupport.h"
#include "dtm/ports/IDTMHost.h"
#include "dtm/ports/IDTMStatus.h"
#include "dtm/ports/IPersistenceManager.h"
#include "platform/thread/Locks.h"

#include <algorithm>

namespace {

const CPrimitiveParameter* AsPrimitive(const IVirtualMemory& set, ParameterId id)
{
    return dynamic_cast<const CPrimitiveParameter*>(set.FindParameter(id));
}

ByteView BytesOf(const CBinaryBuffer& image, const CValueWrapper& value)
{
    return image.View(value.GetOffset(), value.GetSize());
}

} // namespace

COfflineSetOwner::CTransfer::CTransfer(COfflineSetOwner& owner, TransferKind kind) : m_owner(owner)
{
    m_owner.BeginTransfer(kind);
}

COfflineSetOwner::CTransfer::~CTransfer()
{
    CatchAndLog(L"COfflineSetOwner::CTransfer::~CTransfer", [&] { m_owner.EndTransfer(m_succeeded); });
}

bool COfflineSetOwner::CTransfer::HasRead(ParameterId id) const
{
    // What the device delivers is taken under the sets' lock.
    const CAutoLock values(m_owner.Set().GetLock());
    return std::ranges::find(m_owner.m_reads, id, &Reads::value_type::first) != m_owner.m_reads.end();
}

void COfflineSetOwner::CTransfer::Move(const std::function<void()>& move) const
{
    m_owner.SelectForTransfer(true);
    try {
        move();
    } catch (...) {
        m_owner.SelectForTransfer(false);
        throw;
    }
    m_owner.SelectForTransfer(false);
}

COfflineSetOwner::COfflineSetOwner(CParameters& parameters, IParameterBufferAdministration& images, IDTMHost& dtm)
    : m_parameters(parameters), m_images(images), m_dtm(dtm)
{
}

COfflineSetOwner::~COfflineSetOwner()
{
    CatchAndLog(Here(), [&] {
        const CAutoLock values(Set().GetLock());
        m_images.DivertDeviceValues(nullptr);
    });
}

IVirtualMemory& COfflineSetOwner::Set() const
{
    return m_parameters.GetMemory(kOfflineMemory);
}

// ---- Edits ----------------------------------------------------------------------------------------------------------

void COfflineSetOwner::BeginEditing()
{
    const Lock lock(m_mutex);
    const CAutoLock values(Set().GetLock());
    m_images.CreateShadow();
    // A value from the device that reached the set past its owner would be written into both images: applied, stored
    // and downloaded as if the user had applied it.
    m_images.DivertDeviceValues(this);
}

std::wstring COfflineSetOwner::Edit(ParameterId id, const Entry& enter)
{
    const Lock lock(m_mutex);
    IVirtualMemory& set = Set();
    const CAutoLock values(set.GetLock());
    if (!AsPrimitive(set, id)) {
        return enter(nullptr);
    }
    CPrimitiveParameter& parameter = m_images.GetParameterToChange(id);
    // What the parameter refused must not be applied, stored or sent.
    std::wstring message = parameter.EnterTakingBackRefusal(enter);
    const CValueWrapper& value = parameter.GetValueWrapper();
    if (message.empty() && m_transfer) {
        const ByteView bytes = BytesOf(set.GetBuffer(ValueImage::Working), value);
        // An edit that takes the value back to what it would be without it is no edit, as it is outside a transfer.
        const auto applied = m_applied.find(id);
        if (applied != m_applied.end() ? std::ranges::equal(bytes, applied->second) : IsAsAtStart(id, bytes)) {
            m_edits.erase(id);
        } else {
            m_edits[id].assign(bytes.begin(), bytes.end());
        }
    }
    return message;
}

void COfflineSetOwner::Discard()
{
    Lock lock(m_mutex);
    DiscardEdits(lock, std::nullopt);
}

std::vector<ParameterId> COfflineSetOwner::DropAsked(Edits& edits, const std::optional<Edits>& asked)
{
    std::vector<ParameterId> dropped;
    // An edit that the user made or changed since being asked was not covered by the answer, and stays.
    std::erase_if(edits, [&](const Edits::value_type& edit) {
        const bool covered = !asked || (asked->contains(edit.first) && asked->at(edit.first) == edit.second);
        if (covered) {
            dropped.push_back(edit.first);
        }
        return covered;
    });
    return dropped;
}

void COfflineSetOwner::DiscardEdits(Lock& lock, const std::optional<Edits>& asked)
{
    std::vector<ParameterId> shown;
    {
        IVirtualMemory& set = Set();
        const CAutoLock values(set.GetLock());
        const CBinaryBuffer before = set.GetBuffer(ValueImage::Working);
        Edits kept = m_transfer ? m_edits : EditsInSet();
        // Each edit that goes, and each value that a hook changes with it.
        shown = DropAsked(kept, asked);
        if (m_transfer) {
            m_edits = kept;
            // What an Apply that waits for the transfer's end commits is applied already: only the edits go.
            kept.insert(m_applied.begin(), m_applied.end());
        }
        if (kept.empty()) {
            m_images.AcceptChanges();
        } else {
            LayOver(kept);
            set.ActivateParameterHooks(true);
        }
        AddChanged(before, shown);
    }
    Conclude(lock, /*committed*/ false, shown);
}

bool COfflineSetOwner::ConfirmDiscard(std::wstring_view titleKey, std::wstring_view questionKey)
{
    Edits asked;
    {
        const Lock lock(m_mutex);
        const CAutoLock values(Set().GetLock());
        asked = m_transfer ? m_edits : EditsInSet();
        if (asked.empty()) {
            return true;
        }
    }
    // The question goes out without a lock: the frame may call back while the user thinks, and the user may edit.
    const MessageResult answer =
        CUserDialog(m_dtm.GetContainerServices())
            .ShowDialog(MessageType::Question, GetLanguageText(titleKey), GetLanguageText(questionKey),
                        MessageButtons::OkCancel, MessageButton::Cancel);
    if (answer != MessageResult::Ok) {
        return false;
    }
    Lock lock(m_mutex);
    if (m_transfer) {
        // The user gave the edits up for the device's values: until the transfer puts those in they stay edits, and
        // they stay so after a transfer that fails or is cancelled.
        m_transfer->discarding = std::move(asked);
        return true;
    }
    DiscardEdits(lock, asked);
    return true;
}

void COfflineSetOwner::Apply()
{
    Lock lock(m_mutex);
    bool committed = false;
    // The views mark a value as changed while the set holds an edit of it, and hear of each that is one no longer,
    // whichever road the Apply came by.
    std::vector<ParameterId> shown;
    {
        const CAutoLock values(Set().GetLock());
        shown = EditedIds();
        if (m_transfer) {
            // What this Apply commits is what the set holds now: a later Apply of the same parameter replaces it, and
            // an edit made after it stays an edit. One that leaves a value as it was at the transfer's start commits
            // nothing, and what the transfer reads stands.
            for (auto& [id, bytes] : std::exchange(m_edits, {})) {
                if (IsAsAtStart(id, bytes)) {
                    m_applied.erase(id);
                } else {
                    m_applied[id] = std::move(bytes);
                }
            }
        } else {
            committed = m_images.RevertToShadow();
            if (committed) {
                ChangeStatus({DataSetState::ValidModified, m_status.modifiedInDevice});
            }
        }
    }
    Conclude(lock, committed, shown);
}

// ---- Transfers ------------------------------------------------------------------------------------------------------

void COfflineSetOwner::BeginTransfer(TransferKind kind)
{
    // It waits for nothing: what an Apply that is publishing stores is the set that it committed, which is also the
    // set that an upload keeps for storing until its end. So a frame may ask for a transfer inside the save request
    // of an Apply and wait there for its end.
    const Lock lock(m_mutex);
    IVirtualMemory& set = Set();
    const CAutoLock values(set.GetLock());
    m_edits = EditsInSet();
    m_applied.clear();
    const bool upload = kind == TransferKind::Upload;
    m_transfer = Transfer{kind, upload ? std::optional(set.GetBuffer(ValueImage::Main)) : std::nullopt};
    // What the device answers goes aside, the read-back of a download too: the set holds what it held until the end.
    m_reads.clear();
}

void COfflineSetOwner::SelectForTransfer(bool moving)
{
    const CAutoLock values(Set().GetLock());
    m_moving = moving;
    m_parameters.SelectMemory(moving ? kOfflineMemory : kOnlineMemory);
}

void COfflineSetOwner::Take(ParameterId id, ByteView bytes)
{
    if (!m_moving) {
        throw CBaseException(Here(), ErrorCode::InvalidStateTransition);
    }
    const auto read = std::ranges::find(m_reads, id, &Reads::value_type::first);
    (read != m_reads.end() ? read->second : m_reads.emplace_back(id, std::vector<std::uint8_t>()).second)
        .assign(bytes.begin(), bytes.end());
}

std::optional<ByteView> COfflineSetOwner::AppliedValue(ParameterId id) const
{
    const auto applied = m_applied.find(id);
    return applied != m_applied.end() ? std::optional<ByteView>(applied->second) : std::nullopt;
}

std::vector<ParameterId> COfflineSetOwner::PutIn(const Reads& reads) const
{
    std::vector<ParameterId> shown;
    for (const auto& [id, bytes] : reads) {
        CPrimitiveParameter& parameter = m_images.GetParameterToChange(id);
        const bool changed = !std::ranges::equal(bytes, parameter.GetValueBytes());
        parameter.SetValueBytes(bytes);
        parameter.SetChangeTime(CParameterBase::Now());
        shown.push_back(id);
        if (changed) {
            for (const CPrimitiveParameter* dependent : parameter.GetDependentParameters()) {
                shown.push_back(dependent->GetId());
            }
        }
    }
    return shown;
}

void COfflineSetOwner::EndTransfer(bool succeeded)
{
    Lock lock(m_mutex);
    if (!m_transfer) {
        return;
    }
    const Transfer transfer = *std::exchange(m_transfer, std::nullopt);
    Edits edits = std::exchange(m_edits, {});

    IVirtualMemory& set = Set();
    bool committed = false;
    std::vector<ParameterId> shown;
    {
        const CAutoLock values(set.GetLock());
        const Edits applied = std::exchange(m_applied, {});
        const CBinaryBuffer before = set.GetBuffer(ValueImage::Working);
        // All of what the transfer read, or none of it: until now the set has held what it held at the start.
        const Reads reads = std::exchange(m_reads, {});
        if (succeeded) {
            shown = PutIn(reads);
            // What the user agreed to lose goes now that the device's values are in, and the views hear of each edit.
            for (const ParameterId id : DropAsked(edits, transfer.discarding)) {
                if (std::ranges::find(shown, id) == shown.end()) {
                    shown.push_back(id);
                }
            }
        }
        committed = CommitOver(applied);
        LayOver(edits);
        AddChanged(before, shown);
        if (transfer.kind == TransferKind::Upload) {
            set.ActivateParameterHooks(!succeeded);
        }
        // The state goes with the values that it is of, in the same hold.
        DataSetStatus status =
            succeeded ? DataSetStatus{DataSetState::AllDataLoaded, /*modifiedInDevice*/ false} : m_status;
        if (committed) {
            // The set now holds values that the device never got.
            status.state = DataSetState::ValidModified;
        }
        if (succeeded) {
            // The device and the set agree: a set that the project kept as it came is the set of neither.
            m_unread.reset();
        }
        ChangeStatus(status);
    }
    Conclude(lock, committed, shown);
}

bool COfflineSetOwner::IsAsAtStart(ParameterId id, ByteView bytes) const
{
    // The applied image stays as it was at the start until the transfer ends.
    const IVirtualMemory& set = Set();
    const CAutoLock values(set.GetLock());
    return std::ranges::equal(
        bytes, BytesOf(set.GetBuffer(ValueImage::Main), set.GetPrimitiveParameter(id).GetValueWrapper()));
}

std::vector<ParameterId> COfflineSetOwner::EditedIds() const
{
    if (m_transfer) {
        std::vector<ParameterId> ids;
        for (const auto& [id, bytes] : m_edits) {
            ids.push_back(id);
        }
        return ids;
    }
    return Set().GetModifiedParameterIds();
}

COfflineSetOwner::Edits COfflineSetOwner::EditsInSet() const
{
    IVirtualMemory& set = Set();
    const CBinaryBuffer& working = set.GetBuffer(ValueImage::Working);
    Edits edits;
    for (const ParameterId id : set.GetModifiedParameterIds()) {
        if (const CPrimitiveParameter* const parameter = AsPrimitive(set, id)) {
            const ByteView bytes = BytesOf(working, parameter->GetValueWrapper());
            edits[id].assign(bytes.begin(), bytes.end());
        }
    }
    return edits;
}

void COfflineSetOwner::LayOver(const Edits& edits) const
{
    IVirtualMemory& set = Set();
    m_images.CreateShadow();
    CBinaryBuffer& working = m_images.GetImage(ValueImage::Working);
    for (const auto& [id, bytes] : edits) {
        working.Write(bytes, set.GetPrimitiveParameter(id).GetValueWrapper().GetOffset());
    }
}

void COfflineSetOwner::AddChanged(const CBinaryBuffer& shown, std::vector<ParameterId>& changed) const
{
    IVirtualMemory& set = Set();
    const CBinaryBuffer& working = set.GetBuffer(ValueImage::Working);
    for (const ParameterId id : set.GetParameterIds()) {
        const CPrimitiveParameter* const parameter = AsPrimitive(set, id);
        if (parameter &&
            !std::ranges::equal(BytesOf(working, parameter->GetValueWrapper()),
                                BytesOf(shown, parameter->GetValueWrapper())) &&
            std::ranges::find(changed, id) == changed.end()) {
            changed.push_back(id);
        }
    }
}

bool COfflineSetOwner::CommitOver(const Edits& edits) const
{
    LayOver(edits);
    return m_images.RevertToShadow();
}

void COfflineSetOwner::Conclude(Lock& lock, bool committed, const std::vector<ParameterId>& shown)
{
    lock.unlock();
    IVirtualMemory& set = Set();
    for (const ParameterId id : shown) {
        set.NotifyChange(ParameterEvent::ValueSet, id);
    }
    Announce();
    if (committed) {
        m_dtm.GetPersistenceManager().Publish(/*signalSaveRequest*/ true, /*force*/ true);
    }
}

void COfflineSetOwner::Read(const std::function<void(const IVirtualMemory& set)>& read) const
{
    const Lock lock(m_mutex);
    const IVirtualMemory& set = Set();
    const CAutoLock values(set.GetLock());
    read(set);
}

// ---- The stored project ---------------------------------------------------------------------------------------------

void COfflineSetOwner::LoadImage(const std::function<void(CBinaryBuffer&)>& overwrite)
{
    const Lock lock(m_mutex);
    IVirtualMemory& set = Set();
    const CAutoLock values(set.GetLock());
    // The project replaces the set whole. An edit that nobody applied goes, also past the end of a stored image that
    // holds fewer values than the set: there the set keeps its applied values, before a first load its defaults.
    m_images.AcceptChanges();
    overwrite(m_images.GetImage(ValueImage::Working));
    set.ActivateParameterHooks(true);
    m_images.RevertToShadow();
    m_edits.clear();
}

CBinaryBuffer COfflineSetOwner::StoredImage() const
{
    const Lock lock(m_mutex);
    if (m_transfer && m_transfer->applied) {
        return *m_transfer->applied;
    }
    const CAutoLock values(Set().GetLock());
    return Set().GetBuffer(ValueImage::Main);
}

bool COfflineSetOwner::IsImageChangedSinceStored() const
{
    const Lock lock(m_mutex);
    return !m_storedImage || StoredImage() != *m_storedImage;
}

void COfflineSetOwner::MarkStored()
{
    const Lock lock(m_mutex);
    m_storedImage = StoredImage();
}

bool COfflineSetOwner::UnlessTransferring(const std::function<void()>& change)
{
    const Lock lock(m_mutex);
    if (m_transfer) {
        return false;
    }
    change();
    return true;
}

// ---- What the DTM tells of the set ----------------------------------------------------------------------------------

DataSetStatus COfflineSetOwner::GetDataSetStatus() const
{
    const Lock lock(m_mutex);
    return m_status;
}

void COfflineSetOwner::Describe(const std::function<void(const DataSetStatus&, bool changed)>& describe) const
{
    // Whatever changes the set or its state takes this lock: a transfer's end waits until the description is whole.
    const Lock lock(m_mutex);
    describe(m_status, IsChangedSinceStored());
}

void COfflineSetOwner::Store(const std::function<bool(bool keepUnread)>& write,
                             const std::function<void(const DataSetStatus& status)>& store)
{
    const Lock lock(m_mutex);
    if (!write(m_unread.has_value())) {
        m_unread.reset();
    }
    store(m_unread && m_unread->stored ? *m_unread->stored : m_status);
    m_storedStatus = m_status;
}

bool COfflineSetOwner::IsStateChangedSinceStored() const
{
    const Lock lock(m_mutex);
    return m_storedStatus != m_status;
}

bool COfflineSetOwner::IsChangedSinceStored() const
{
    const Lock lock(m_mutex);
    return IsStateChangedSinceStored() || IsImageChangedSinceStored();
}

void COfflineSetOwner::Load(const std::optional<DataSetStatus>& stored, const std::function<bool()>& putIn)
{
    {
        const Lock lock(m_mutex);
        // A load that fails puts back what the items held before, which takes their texts for read: what was stored
        // of the set is then what it was before the load.
        const std::optional<CBinaryBuffer> storedImage = m_storedImage;
        bool whole = false;
        try {
            whole = putIn();
        } catch (...) {
            m_storedImage = storedImage;
            throw;
        }
        if (whole) {
            // A project that stored no state leaves the set's, and that is then what the project holds.
            ChangeStatus(stored.value_or(m_status));
            m_unread.reset();
        } else {
            // The state that the project stored is of no set that the owner holds: the owner goes on with its own, and
            // the project's goes back beside the set as it came.
            m_unread = Unread{stored};
        }
        m_storedStatus = m_status;
    }
    Announce();
}

void COfflineSetOwner::NoteDeviceWritten()
{
    bool publish = false;
    {
        const Lock lock(m_mutex);
        // A download's own writes are judged at its end. Whether the image changes follows from what was stored last,
        // which the publish asks.
        publish = !m_transfer;
        ChangeStatus({m_transfer ? m_status.state : DataSetState::ValidModified, /*modifiedInDevice*/ true});
    }
    Announce();
    if (publish) {
        // The frame's copy would otherwise still claim a device that matches the set.
        m_dtm.GetPersistenceManager().Publish(/*signalSaveRequest*/ false, /*force*/ false);
    }
}

void COfflineSetOwner::NoteChangedByFrame()
{
    {
        const Lock lock(m_mutex);
        ChangeStatus({DataSetState::ValidModified, m_status.modifiedInDevice});
    }
    Announce();
}

void COfflineSetOwner::ChangeStatus(const DataSetStatus& status)
{
    if (m_unread && status != m_status) {
        m_unread->stored.reset();
    }
    m_status = status;
}

void COfflineSetOwner::Announce()
{
    Lock lock(m_mutex);
    if (std::exchange(m_telling, true)) {
        return;
    }
    // Told without the lock, so that nobody waits for the views to hear of it; and told by one caller at a time, or
    // the state of an earlier moment could be told last.
    while (m_told != m_status) {
        const DataSetStatus now = m_status;
        const DataSetStatus before = std::exchange(m_told, now);
        lock.unlock();
        CatchAndLog(Here(), [&] { m_dtm.GetStatus().OnDataSetStateChanged(before, now); });
        lock.lock();
    }
    m_telling = false;
}
