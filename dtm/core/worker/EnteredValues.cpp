#include "dtm/core/worker/EnteredValues.h"

#include "dtm/DeviceModel/communication/CommunicationService.h"
#include "dtm/DeviceModel/parameters/PrimitiveParameter.h"

#include <utility>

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
        const auto refusal = m_refusals.find(id);
        const Bytes read =
            refusal != m_refusals.end() && refusal->second.stored == before ? refusal->second.replaced : before;
        // An entry that follows an unwritten one replaces it, but not what was read.
        if (!m_unwritten.contains(id) || read != m_newest[id]) {
            m_read[id] = read;
        }
        m_newest[id] = after;
        m_unwritten.insert(id);
        m_refusals.erase(id);
    } else if (after != before) {
        Refusal& refusal = m_refusals[id];
        // One refused value may follow another.
        if (before != refusal.stored) {
            refusal.replaced = before;
        }
        refusal.stored = after;
    }
    return objection;
}

void CEnteredValues::GiveUpForRead(ParameterId id)
{
    if (!m_communication.GetCommandSelector().HasReadCommand(id)) {
        return;
    }
    const CCommandIdentifier read = m_communication.GetReadCommandIdentifier(id);
    const CAutoLock lock(m_online.GetLock());
    for (const CTransactionItem& item : m_communication.GetCommandAssembler().GetResponseItems(read)) {
        if (const auto delivered = ResolveItem(m_online, item)) {
            m_unwritten.erase(*delivered);
        }
    }
}

CarriedEntries CEnteredValues::CarryInWrite(ParameterId id)
{
    const CAutoLock lock(m_online.GetLock());
    CarriedEntries carried{++m_writes};
    if (!m_communication.GetCommandSelector().HasWriteCommand(id)) {
        return carried;
    }
    const CCommandIdentifier write = m_communication.GetWriteCommandIdentifier(id);
    for (const CTransactionItem& item : m_communication.GetCommandAssembler().GetRequestItems(write)) {
        if (const auto entry = ResolveItem(m_online, item); entry && m_unwritten.contains(*entry)) {
            carried.ids.push_back(*entry);
            m_owners.try_emplace(*entry, carried.write);
        }
    }
    return carried;
}

std::vector<SentEntry> CEnteredValues::Restore(const CarriedEntries& carried)
{
    const CAutoLock lock(m_online.GetLock());
    for (const auto& [id, refusal] : std::exchange(m_refusals, {})) {
        if (ValueOf(id) == refusal.stored) {
            SetValue(id, refusal.replaced);
        }
    }
    std::vector<SentEntry> sent;
    for (const ParameterId id : carried.ids) {
        if (const auto newest = m_newest.find(id); newest != m_newest.end()) {
            SetValue(id, newest->second);
            m_unwritten.erase(id);
            m_owners.erase(id);
            sent.push_back({id, newest->second, m_read.at(id)});
        }
    }
    return sent;
}

void CEnteredValues::Drop(const CarriedEntries& carried)
{
    const CAutoLock lock(m_online.GetLock());
    for (const ParameterId id : carried.ids) {
        // One that an earlier write carries goes out with that one.
        if (const auto owner = m_owners.find(id); owner == m_owners.end() || owner->second != carried.write) {
            continue;
        }
        m_owners.erase(id);
        const Bytes newest = m_newest.extract(id).mapped();
        // One that a write has sent since is the device's now.
        if (m_unwritten.erase(id) > 0) {
            PutBack(id, newest, m_read.at(id));
        }
    }
}

void CEnteredValues::TakeBack(std::span<const SentEntry> sent)
{
    const CAutoLock lock(m_online.GetLock());
    for (const auto& [id, entry, read] : sent) {
        if (!m_unwritten.contains(id)) {
            PutBack(id, entry, read);
        } else if (m_read.at(id) == entry) {
            // What the set held when it was made is what failed to go out, not what was read.
            m_read[id] = read;
        }
    }
}

void CEnteredValues::PutBack(ParameterId id, const Bytes& entry, const Bytes& read)
{
    // One that a read has replaced was never sent.
    if (ValueOf(id) == entry) {
        // As a read value is, so that another window that shows the entry shows the value again.
        m_online.SetParameterValue(id, read);
    }
    // A refused value that followed it makes way for what was read, not for it.
    if (const auto refusal = m_refusals.find(id); refusal != m_refusals.end() && refusal->second.replaced == entry) {
        refusal->second.replaced = read;
    }
}

CEnteredValues::Bytes CEnteredValues::ValueOf(ParameterId id) const
{
    const ByteView value = m_online.GetPrimitiveParameter(id).GetValueBytes();
    return {value.begin(), value.end()};
}

void CEnteredValues::SetValue(ParameterId id, const Bytes& value)
{
    m_online.GetPrimitiveParameter(id).GetValueWrapper().SetData(value);
}
