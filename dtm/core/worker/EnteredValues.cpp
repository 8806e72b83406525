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

std::vector<ParameterId> CEnteredValues::GetCarriedByWrite(ParameterId id) const
{
    std::vector<ParameterId> ids;
    if (!m_communication.GetCommandSelector().HasWriteCommand(id)) {
        return ids;
    }
    const CCommandIdentifier write = m_communication.GetWriteCommandIdentifier(id);
    const CAutoLock lock(m_online.GetLock());
    for (const CTransactionItem& item : m_communication.GetCommandAssembler().GetRequestItems(write)) {
        if (const auto carried = ResolveItem(m_online, item); carried && m_unwritten.contains(*carried)) {
            ids.push_back(*carried);
        }
    }
    return ids;
}

void CEnteredValues::Restore(std::span<const ParameterId> ids)
{
    const CAutoLock lock(m_online.GetLock());
    for (const auto& [id, refusal] : std::exchange(m_refusals, {})) {
        if (ValueOf(id) == refusal.stored) {
            SetValue(id, refusal.replaced);
        }
    }
    for (const ParameterId id : ids) {
        SetValue(id, m_newest.at(id));
        m_unwritten.erase(id);
    }
}

void CEnteredValues::Drop(ParameterId id)
{
    const std::vector<ParameterId> carried = GetCarriedByWrite(id);
    const CAutoLock lock(m_online.GetLock());
    for (const ParameterId entry : carried) {
        // One that a write has sent since is the device's now, and one that a read has replaced was never sent.
        if (m_unwritten.erase(entry) > 0 && ValueOf(entry) == m_newest.at(entry)) {
            SetValue(entry, m_read.at(entry));
        }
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
