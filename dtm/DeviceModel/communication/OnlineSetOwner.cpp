#include "dtm/DeviceModel/communication/OnlineSetOwner.h"

#include "dtm/DeviceModel/communication/CommunicationService.h"
#include "dtm/DeviceModel/memory/BinaryBuffer.h"
#include "dtm/DeviceModel/parameters/PrimitiveParameter.h"
#include "dtm/foundation/errors/BaseException.h"

#include <algorithm>
#include <utility>

namespace {

std::vector<std::uint8_t> ValueIn(const IVirtualMemory& set, ParameterId id)
{
    const ByteView value = set.GetPrimitiveParameter(id).GetValueBytes();
    return {value.begin(), value.end()};
}

} // namespace

COnlineSetOwner::COnlineSetOwner(IVirtualMemory& online, IParameterBufferAdministration& images,
                                 CCommunicationService& communication)
    : m_online(online), m_images(images), m_communication(communication)
{
    m_communication.SetExchangeObserver(this);
    const CAutoLock lock(m_online.GetLock());
    m_images.DivertDeviceValues(this);
}

COnlineSetOwner::~COnlineSetOwner()
{
    m_communication.SetExchangeObserver(nullptr);
    const CAutoLock lock(m_online.GetLock());
    m_images.DivertDeviceValues(nullptr);
}

// ---- A view's entries -----------------------------------------------------------------------------------------------

std::wstring COnlineSetOwner::Enter(ParameterId id, const Entry& enter)
{
    if (!dynamic_cast<const CPrimitiveParameter*>(m_online.FindParameter(id))) {
        return enter(nullptr);
    }
    const CAutoLock lock(m_online.GetLock());
    const Bytes before = ValueOf(id);
    // What the parameter refused must be neither shown, sent nor stored.
    const std::wstring objection = m_images.GetParameterToChange(id).EnterTakingBackRefusal(enter);
    if (!objection.empty()) {
        return objection;
    }
    Record& record = Take(id, before);
    record.entry = ValueOf(id);
    if (record.stage != Stage::Queued) {
        record.stage = Stage::Entered;
    }
    return objection;
}

bool COnlineSetOwner::IsSentByAWrite(ParameterId id) const
{
    const CCommandAssembler& assembler = m_communication.GetCommandAssembler();
    const CAutoLock lock(m_online.GetLock());
    return std::ranges::any_of(m_communication.GetCommandSelector().GetCommandIdentifiers(CommandDirection::Write),
                               [&](const CCommandIdentifier& write) {
                                   return std::ranges::any_of(
                                       assembler.GetRequestItems(write),
                                       [&](const CTransactionItem& item) { return ResolveItem(m_online, item) == id; });
                               });
}

void COnlineSetOwner::GiveUpForRead(ParameterId id)
{
    // Whether the read runs or not, and whatever a write of the record sends meanwhile, the entry is not the user's any
    // more: the windows show at once what the device holds, which is what such a write sends.
    const CAutoLock lock(m_online.GetLock());
    for (const ParameterId delivered : RecordOf(id, CommandDirection::Read)) {
        if (Record* const record = Find(delivered); record && record->stage == Stage::Entered) {
            Leave(*record);
        }
    }
    Tidy();
}

void COnlineSetOwner::Discard()
{
    const CAutoLock lock(m_online.GetLock());
    for (Record& record : m_records) {
        // What the user has asked to write stays with its write.
        if (record.stage == Stage::Entered) {
            Leave(record);
        }
    }
    Tidy();
}

bool COnlineSetOwner::Read(ParameterId id, const std::function<void()>& read)
{
    const auto learnt = [&] {
        const CAutoLock lock(m_online.GetLock());
        const auto found = m_learnt.find(id);
        return found == m_learnt.end() ? 0 : found->second.number;
    };
    const std::uint64_t before = learnt();
    read();
    const std::uint64_t after = learnt();
    return after != 0 && after != before;
}

// ---- Writes ---------------------------------------------------------------------------------------------------------

bool COnlineSetOwner::AskToWrite(ParameterId id, const std::function<bool(const OnlineWrite&)>& queue)
{
    OnlineWrite write{.id = id};
    {
        const CAutoLock lock(m_online.GetLock());
        write.ticket = ++m_writes;
        m_waiting.push_back(write.ticket);
        for (const ParameterId carried : RecordOf(id, CommandDirection::Write)) {
            if (Record* const record = Find(carried); record && record->stage == Stage::Entered) {
                record->stage = Stage::Queued;
                record->carrier = write.ticket;
            }
        }
    }
    // Outside the lock: the queue may drop it there and then, which announces what the set shows.
    if (queue(write)) {
        return true;
    }
    Drop(write);
    return false;
}

bool COnlineSetOwner::MustReadBefore(const OnlineWrite& write) const
{
    if (!m_communication.GetCommandSelector().HasReadCommand(write.id)) {
        return false;
    }
    const CAutoLock lock(m_online.GetLock());
    return SendsUnknown(write.id);
}

bool COnlineSetOwner::SendsUnknown(ParameterId id) const
{
    // A value that the device never tells, as a call that it only takes, is the set's own.
    const std::vector<ParameterId> told = RecordOf(id, CommandDirection::Read);
    return std::ranges::any_of(RecordOf(id, CommandDirection::Write), [&](ParameterId carried) {
        const Record* const record = Find(carried);
        const bool entered = record && record->HasEntry();
        return !entered && !m_learnt.contains(carried) && std::ranges::find(told, carried) != told.end();
    });
}

std::optional<std::wstring> COnlineSetOwner::Write(const OnlineWrite& write, const std::function<void()>& send)
{
    {
        const CAutoLock lock(m_online.GetLock());
        m_composing = Composing{.write = write, .device = m_device};
        m_composed.reset();
    }
    const auto composed = [&] {
        const CAutoLock lock(m_online.GetLock());
        m_composing.reset();
        return std::exchange(m_composed, std::nullopt);
    };
    try {
        send();
    } catch (...) {
        composed();
        throw;
    }
    return composed();
}

bool COnlineSetOwner::Drop(const OnlineWrite& write)
{
    const CAutoLock lock(m_online.GetLock());
    return DropHeld(write);
}

bool COnlineSetOwner::DropHeld(const OnlineWrite& write)
{
    if (std::erase(m_waiting, write.ticket) == 0) {
        return false;
    }
    for (Record& record : m_records) {
        if (record.stage == Stage::Queued && record.carrier == write.ticket) {
            Leave(record);
        }
    }
    Tidy();
    return true;
}

// ---- The device and the project -------------------------------------------------------------------------------------

void COnlineSetOwner::ForgetDevice()
{
    const CAutoLock lock(m_online.GetLock());
    m_learnt.clear();
    ++m_device;
}

std::uint64_t COnlineSetOwner::Device() const
{
    const CAutoLock lock(m_online.GetLock());
    return m_device;
}

// ---- The snapshot ---------------------------------------------------------------------------------------------------

bool COnlineSetOwner::HoldsSnapshot() const
{
    const CAutoLock lock(m_online.GetLock());
    return m_snapshot == m_device;
}

void COnlineSetOwner::NoteSnapshot(std::uint64_t device)
{
    const CAutoLock lock(m_online.GetLock());
    if (device != m_device) {
        // Old at once: what the parameters' hooks would take from it is another device's.
        m_snapshot.reset();
        return;
    }
    m_online.ActivateParameterHooks(true);
    m_snapshot = device;
}

void COnlineSetOwner::ForgetSnapshot()
{
    const CAutoLock lock(m_online.GetLock());
    m_snapshot.reset();
}

COnlineSetOwner::Bytes COnlineSetOwner::StoredImage() const
{
    Bytes stored;
    LookAtDevice([&](const IVirtualMemory& set) {
        const ByteView data = set.GetBuffer(ValueImage::Main).GetData();
        stored.assign(data.begin(), data.end());
    });
    return stored;
}

void COnlineSetOwner::LookAtShown(const std::function<void(const IVirtualMemory&)>& look) const
{
    const CAutoLock lock(m_online.GetLock());
    look(m_online);
}

void COnlineSetOwner::LookAtDevice(const std::function<void(const IVirtualMemory&)>& look) const
{
    const CAutoLock lock(m_online.GetLock());
    // The values are laid out by the set, so each record's device value is put in its place there, quietly, and what
    // the set shows is put back afterwards, however the look ends.
    const auto put = [this](const Record& record, const Bytes& value) {
        m_images.GetParameterToChange(record.id).GetValueWrapper().SetData(value);
    };
    struct Restore {
        const std::vector<Record>& records;
        const decltype(put)& put;
        ~Restore()
        {
            for (const Record& record : records) {
                put(record, record.Shown());
            }
        }
    };
    const Restore restore{m_records, put};
    for (const Record& record : m_records) {
        put(record, record.device);
    }
    look(m_online);
}

void COnlineSetOwner::Load(const Bytes& image)
{
    const CAutoLock lock(m_online.GetLock());
    m_records.clear();
    m_learnt.clear();
    ++m_device;
    m_images.WriteValueBytes(ValueImage::Main, 0, image);
    m_online.ActivateParameterHooks(true);
}

// ---- What the exchanges tell ----------------------------------------------------------------------------------------

void COnlineSetOwner::OnSending(const IVirtualMemory& set, std::span<const ParameterId> ids)
{
    if (&set != &m_online) {
        // The set is the one that the write is composed from, which is the offline one only while a download moves
        // values: its owner alone selects it, for that time. It sends the offline set's values, which are what the
        // device holds once it has taken them. What the device makes of the parameters that depend on them it reads
        // back into the offline set alone.
        for (const ParameterId id : ids) {
            if (const Bytes sent = ValueIn(set, id); Find(id) || ValueOf(id) != sent) {
                Record& record = Take(id, ValueOf(id));
                record.sent = sent;
                record.composedHere = false;
            }
            for (const CPrimitiveParameter* dependent : set.GetPrimitiveParameter(id).GetDependentParameters()) {
                m_learnt.erase(dependent->GetId());
            }
        }
        return;
    }
    if (m_composing) {
        // The exchange may have connected anew since the write was asked for and its record read: what the set knows
        // is then of another connection, perhaps of another actuator, that nobody has checked. Nothing goes out, and
        // the write ends as one that was never composed.
        if (m_composing->device != m_device || SendsUnknown(m_composing->write.id)) {
            throw CBaseException(Here(), ErrorCode::ConnectionAborted);
        }
    }
    for (const ParameterId id : ids) {
        Record& record = Take(id, ValueOf(id));
        record.sent = record.HasEntry() ? record.entry : record.device;
        record.composedHere = true;
        record.stage = Stage::None;
        record.carrier = 0;
        Show(record, /*announce*/ false);
    }
    Tidy();
    if (m_composing) {
        // The set holds what goes out just now; an entry made while the write is on its way shows in its place later.
        const OnlineWrite written = std::exchange(m_composing, std::nullopt)->write;
        std::erase(m_waiting, written.ticket);
        const auto* const parameter = dynamic_cast<const CPrimitiveParameter*>(m_online.FindParameter(written.id));
        m_composed = parameter ? parameter->GetValueWrapper().ToString() : std::wstring();
    }
}

void COnlineSetOwner::Take(ParameterId id, ByteView bytes)
{
    // Under the sets' lock, which the read holds. An upload reads into the offline set, and no answer comes here.
    Record* const record = Find(id);
    if (!record) {
        m_images.StoreParameterValue(id, bytes);
    } else {
        record->device.assign(bytes.begin(), bytes.end());
        const Bytes shown = record->Shown();
        Tidy();
        m_images.StoreParameterValue(id, shown);
    }
    // Learnt once it is in: the parameter reacts to a value that was not known even where it has not changed.
    Learn(id);
}

bool COnlineSetOwner::Knows(ParameterId id) const
{
    const CAutoLock lock(m_online.GetLock());
    return m_learnt.contains(id);
}

std::optional<std::chrono::sys_seconds> COnlineSetOwner::LearntAt(ParameterId id) const
{
    const CAutoLock lock(m_online.GetLock());
    if (const auto learnt = m_learnt.find(id); learnt != m_learnt.end()) {
        return learnt->second.at;
    }
    if (dynamic_cast<const CPrimitiveParameter*>(m_online.FindParameter(id))) {
        return std::chrono::sys_seconds{};
    }
    // The set takes no value from the device for it: its age is the parameter's own.
    return std::nullopt;
}

void COnlineSetOwner::Forget(ParameterId id)
{
    const CAutoLock lock(m_online.GetLock());
    m_learnt.erase(id);
}

void COnlineSetOwner::OnWritten(const IVirtualMemory&, std::span<const ParameterId> ids)
{
    for (const ParameterId id : ids) {
        Record* const record = Find(id);
        if (!record || !record->sent) {
            continue;
        }
        record->device = *std::exchange(record->sent, std::nullopt);
        Learn(id);
        if (!record->HasEntry()) {
            Leave(*record);
        }
    }
    Tidy();
}

void COnlineSetOwner::OnCutOff(const IVirtualMemory&, std::span<const ParameterId> ids)
{
    // The user is told that it failed, and so a later write must not send it after all. An entry made again while it
    // was on its way is the user's still.
    for (const ParameterId id : ids) {
        Record& record = Take(id, ValueOf(id));
        m_learnt.erase(id);
        if (std::exchange(record.sent, std::nullopt) && !record.HasEntry()) {
            Leave(record);
        }
    }
    Tidy();
}

// ---- The records ----------------------------------------------------------------------------------------------------

COnlineSetOwner::Record* COnlineSetOwner::Find(ParameterId id)
{
    const auto found = std::ranges::find(m_records, id, &Record::id);
    return found == m_records.end() ? nullptr : &*found;
}

const COnlineSetOwner::Record* COnlineSetOwner::Find(ParameterId id) const
{
    const auto found = std::ranges::find(m_records, id, &Record::id);
    return found == m_records.end() ? nullptr : &*found;
}

COnlineSetOwner::Record& COnlineSetOwner::Take(ParameterId id, const Bytes& device)
{
    if (Record* const record = Find(id)) {
        return *record;
    }
    return m_records.emplace_back(Record{.id = id, .device = device});
}

void COnlineSetOwner::Leave(Record& record)
{
    record.stage = Stage::None;
    record.carrier = 0;
    Show(record, /*announce*/ true);
}

void COnlineSetOwner::Show(const Record& record, bool announce)
{
    const Bytes& shown = record.Shown();
    if (ValueOf(record.id) == shown) {
        return;
    }
    if (announce) {
        m_images.StoreParameterValue(record.id, shown);
    } else {
        m_images.GetParameterToChange(record.id).GetValueWrapper().SetData(shown);
    }
}

void COnlineSetOwner::Tidy()
{
    std::erase_if(m_records, [](const Record& record) { return !record.HasEntry() && !record.sent; });
}

std::vector<ParameterId> COnlineSetOwner::RecordOf(ParameterId id, CommandDirection direction) const
{
    return m_communication.CarriedBy(id, direction, m_online);
}

COnlineSetOwner::Bytes COnlineSetOwner::ValueOf(ParameterId id) const
{
    return ValueIn(m_online, id);
}

void COnlineSetOwner::Learn(ParameterId id)
{
    m_learnt.insert_or_assign(id, Learnt{.at = CParameterBase::Now(), .number = ++m_learnings});
}
