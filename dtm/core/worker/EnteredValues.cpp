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

CEnteredValues::Bytes CEnteredValues::ValueOf(ParameterId id) const
{
    const ByteView value = m_online.GetPrimitiveParameter(id).GetValueBytes();
    return {value.begin(), value.end()};
}

void CEnteredValues::SetValue(ParameterId id, const Bytes& value)
{
    m_online.GetPrimitiveParameter(id).GetValueWrapper().SetData(value);
}
