#include "dtm/core/worker/TransferList.h"

#include "dtm/DeviceModel/transfer/TransferService.h"

#include <algorithm>

void CTransferList::Add(std::wstring_view invokeId)
{
    const CAutoLock lock(m_lock);
    m_transfers.push_back({std::wstring(invokeId)});
}

void CTransferList::Begin(std::wstring_view invokeId, CTransferService& service)
{
    const CAutoLock lock(m_lock);
    const auto transfer = std::ranges::find(m_transfers, invokeId, &Transfer::invokeId);
    if (transfer == m_transfers.end()) {
        return;
    }
    transfer->service = &service;
    service.SetInvokeId(transfer->invokeId);
    if (transfer->cancelled) {
        service.Cancel(transfer->invokeId);
    }
}

void CTransferList::Remove(std::wstring_view invokeId)
{
    const CAutoLock lock(m_lock);
    if (const auto transfer = std::ranges::find(m_transfers, invokeId, &Transfer::invokeId);
        transfer != m_transfers.end()) {
        m_transfers.erase(transfer);
    }
}

bool CTransferList::Cancel(std::wstring_view invokeId)
{
    const CAutoLock lock(m_lock);
    bool found = false;
    for (Transfer& transfer : m_transfers) {
        if (transfer.invokeId == invokeId) {
            found = transfer.cancelled = true;
            if (transfer.service) {
                transfer.service->Cancel(transfer.invokeId);
            }
        }
    }
    return found;
}

bool CTransferList::IsPending() const
{
    const CAutoLock lock(m_lock);
    return !std::ranges::all_of(m_transfers, &Transfer::cancelled);
}
