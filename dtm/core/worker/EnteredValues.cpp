/*
 * Keeps the user's entries in the online set apart from what the device holds, so that a read, a
 * write or a failure leaves the right value behind. Enter records an entry, CarryInWrite ties it
 * to a numbered write, and GiveUpForRead marks it to be replaced. During an exchange, OnSending
 * settles which bytes go out, and OnRead, OnWritten or OnCutOff settles what is known of the
 * device. Tidy removes records with nothing left to remember.
 */
#include "dtm/core/worker/EnteredValues.h"

#include "dtm/DeviceModel/communication/CommunicationService.h"
#include "dtm/DeviceModel/parameters/PrimitiveParameter.h"

#include <algorithm>
#include <utility>

namespace {

std::vector<std::uint8_t> ValueIn(const IVirtualMemory& set, ParameterId id)
{
    const ByteView value = set.GetPrimitiveParameter(id).GetValueBytes();
    return {value.begin(), value.end()};
}

} // namespace

CEnteredValues::CEnteredValues(IVirtualMemory& online, CCommunicationService& communication)
    : m_online(online), m_communication(communication)
{
    // The destructor takes this pointer back, so the communication service must outlive this
    // object.
    m_communication.SetExchangeObserver(this);
}

CEnteredValues::~CEnteredValues()
{
    m_communication.SetExchangeObserver(nullptr);
}

std::wstring CEnteredValues::Enter(ParameterId id, const std::function<std::wstring()>& enter)
{
    if (!dynamic_cast<const CPrimitiveParameter*>(m_online.FindParameter(id))) {
        return enter();
    }
    const CAutoLock lock(m_online.GetLock());
    const Bytes before = ValueOf(id);
    const std::wstring objection = enter();
    const Bytes after = ValueOf(id);

    if (objection.empty()) {
        // The earlier value counts as the device's only for a new record. With 5 in the device,
        // entering 7 and then 9 leaves device 5 and entry 9.
        Record& record = Take(id, before);
        record.entry = after;
        record.refused.reset();
        // A queued entry keeps its carrier, so the write already waiting sends the newer value.
        if (record.stage != Stage::Queued) {
            record.stage = Stage::Entered;
        }
    } else if (after != before) {
        // One refused value may follow another, and it stands in for the same.
        Take(id, before).refused = after;
    }
    return objection;
}

void CEnteredValues::GiveUpForRead(ParameterId id)
{
    const CAutoLock lock(m_online.GetLock());
    // The answer replaces every parameter in the response, not just the one asked for. Queued
    // entries stay, since a write is to carry them.
    for (const ParameterId delivered : RecordOf(id, CommandDirection::Read)) {
        if (Record* const record = Find(delivered); record && record->stage == Stage::Entered) {
            record->stage = Stage::GivenUp;
        }
    }
}

void CEnteredValues::ForgetReads()
{
    const CAutoLock lock(m_online.GetLock());
    for (Record& record : m_records) {
        if (record.stage == Stage::GivenUp) {
            Leave(record);
        }
    }
    Tidy();
}

CarriedEntries CEnteredValues::CarryInWrite(ParameterId id)
{
    const CAutoLock lock(m_online.GetLock());
    const CarriedEntries write{++m_writes, id};
    for (const ParameterId carried : RecordOf(id, CommandDirection::Write)) {
        // An entry belongs to one write at a time. If write 4 has taken it, write 5 for the same
        // command leaves it alone, and dropping 5 does not lose it.
        if (Record* const record = Find(carried); record && record->stage == Stage::Entered) {
            record->stage = Stage::Queued;
            record->carrier = write.write;
        }
    }
    return write;
}

// A write sends its whole request, unchanged parameters included, so their values must be known. A
// parameter without a record counts as known, and without a read command there is nothing to ask.
bool CEnteredValues::MustReadBefore(const CarriedEntries& write) const
{
    if (!m_communication.GetCommandSelector().HasReadCommand(write.id)) {
        return false;
    }
    const CAutoLock lock(m_online.GetLock());
    return std::ranges::any_of(RecordOf(write.id, CommandDirection::Write), [this](ParameterId id) {
        const Record* const record = Find(id);
        return record && !record->known;
    });
}

void CEnteredValues::Drop(const CarriedEntries& write)
{
    const CAutoLock lock(m_online.GetLock());
    for (Record& record : m_records) {
        if (record.stage == Stage::Queued && record.carrier == write.write) {
            Leave(record);
        }
    }
    Tidy();
}

void CEnteredValues::OnSending(const IVirtualMemory& set, std::span<const ParameterId> ids)
{
    if (&set != &m_online) {
        // A download sends the offline set's values: they are what the device holds once it has taken them.
        for (const ParameterId id : ids) {
            // An equal value without a record needs none. With 5 online, sending 5 notes nothing;
            // sending 8 notes device 5 and sent 8, and OnWritten makes 8 the device's value.
            if (const Bytes sent = ValueIn(set, id); Find(id) || ValueOf(id) != sent) {
                Take(id, ValueOf(id)).sent = sent;
            }
        }
        return;
    }
    for (Record& record : m_records) {
        // This covers all records, not just those being sent. A refused value that has since been
        // replaced in the set is not overwritten.
        if (record.refused && ValueOf(record.id) == *record.refused) {
            SetValue(record.id, record.Shown());
        }
        record.refused.reset();
    }
    for (const ParameterId id : ids) {
        Record& record = Take(id, ValueOf(id));
        // What has given way for a read is not the user's any more: it leaves as every entry does.
        if (record.stage == Stage::GivenUp) {
            Leave(record);
        }
        record.sent = record.HasEntry() ? record.entry : record.device;
        SetValue(id, *record.sent);
        // The entry is now on its way as the sent value. Clearing the stage lets Enter start a new
        // one beside it.
        record.stage = Stage::None;
        record.carrier = 0;
    }
    Tidy();
}

void CEnteredValues::OnRead(const IVirtualMemory& set, std::span<const ParameterId> ids)
{
    // An upload reads into the offline set, and changes nothing in the device.
    if (&set != &m_online) {
        return;
    }
    for (const ParameterId id : ids) {
        if (Record* const record = Find(id)) {
            // The answer is in the set already, in place of any refused value.
            record->device = ValueOf(id);
            record->known = true;
            record->refused.reset();
            // Other entries outlive the read: with entry 7 queued and 6 read, device becomes 6 and
            // 7 is still sent.
            if (record->stage == Stage::GivenUp) {
                record->stage = Stage::None;
            }
        }
    }
    Tidy();
}

void CEnteredValues::OnWritten(const IVirtualMemory&, std::span<const ParameterId> ids)
{
    for (const ParameterId id : ids) {
        Record* const record = Find(id);
        if (!record || !record->sent) {
            continue;
        }
        record->device = *std::exchange(record->sent, std::nullopt);
        record->known = true;
        // If 9 was entered while 7 was on its way, device becomes 7 and 9 stays as the entry.
        if (!record->HasEntry()) {
            Leave(*record);
        }
    }
    Tidy();
}

void CEnteredValues::OnCutOff(const IVirtualMemory&, std::span<const ParameterId> ids)
{
    // The user is told that it failed, and so a later write must not send it after all. An entry made again while it
    // was on its way is the user's still.
    for (const ParameterId id : ids) {
        Record& record = Take(id, ValueOf(id));
        // The device may or may not have taken the value. The cleared flag keeps the record past
        // Tidy and makes MustReadBefore ask for a read, until OnRead or OnWritten sets it again.
        record.known = false;
        if (std::exchange(record.sent, std::nullopt) && !record.HasEntry()) {
            Leave(record);
        }
    }
}

CEnteredValues::Record* CEnteredValues::Find(ParameterId id)
{
    const auto found = std::ranges::find(m_records, id, &Record::id);
    return found == m_records.end() ? nullptr : &*found;
}

const CEnteredValues::Record* CEnteredValues::Find(ParameterId id) const
{
    const auto found = std::ranges::find(m_records, id, &Record::id);
    return found == m_records.end() ? nullptr : &*found;
}

CEnteredValues::Record& CEnteredValues::Take(ParameterId id, const Bytes& device)
{
    if (Record* const record = Find(id)) {
        return *record;
    }
    return m_records.emplace_back(Record{.id = id, .device = device});
}

// Ends the entry and puts the held value back, unless a refused value is still noted. It erases
// nothing, so callers may use it while walking the records and call Tidy afterwards.
void CEnteredValues::Leave(Record& record)
{
    record.stage = Stage::None;
    record.carrier = 0;
    // As a read value is, so that another window that shows the entry shows the value again.
    if (!record.refused && ValueOf(record.id) != record.Held()) {
        m_online.SetParameterValue(record.id, record.Held());
    }
}

void CEnteredValues::Tidy()
{
    std::erase_if(m_records, [](const Record& record) {
        return !record.HasEntry() && !record.sent && !record.refused && record.known;
    });
}

// Lists the parameters that travel together with this one: the response's for a read, the
// request's for a write. Items that resolve to no parameter are left out, and without a command
// the list is empty.
std::vector<ParameterId> CEnteredValues::RecordOf(ParameterId id, CommandDirection direction) const
{
    const bool read = direction == CommandDirection::Read;
    std::vector<ParameterId> ids;
    CCommandSelector& selector = m_communication.GetCommandSelector();
    if (read ? !selector.HasReadCommand(id) : !selector.HasWriteCommand(id)) {
        return ids;
    }
    CCommandAssembler& assembler = m_communication.GetCommandAssembler();
    const auto items = read ? assembler.GetResponseItems(m_communication.GetReadCommandIdentifier(id))
                            : assembler.GetRequestItems(m_communication.GetWriteCommandIdentifier(id));
    for (const CTransactionItem& item : items) {
        if (const auto carried = ResolveItem(m_online, item)) {
            ids.push_back(*carried);
        }
    }
    return ids;
}

CEnteredValues::Bytes CEnteredValues::ValueOf(ParameterId id) const
{
    return ValueIn(m_online, id);
}

void CEnteredValues::SetValue(ParameterId id, const Bytes& value)
{
    m_online.GetPrimitiveParameter(id).GetValueWrapper().SetData(value);
}
