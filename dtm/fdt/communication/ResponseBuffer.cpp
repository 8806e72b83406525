#include "dtm/fdt/communication/ResponseBuffer.h"

#include "platform/thread/MessageWait.h"

#include <algorithm>

void CResponseBuffer::SetEnabled(bool enabled)
{
    const std::scoped_lock lock(m_mutex);
    m_enabled = enabled;
    if (enabled) {
        m_cancelled.Reset();
    } else {
        m_cancelled.Set();
    }
}

void CResponseBuffer::SetMessagePumping(bool pumping)
{
    const std::scoped_lock lock(m_mutex);
    m_pumping = pumping;
}

bool CResponseBuffer::AddResponse(RequestItem response)
{
    const std::scoped_lock lock(m_mutex);
    if (!m_enabled) {
        return false;
    }
    if (m_waiter && !m_waiterServed && response.Matches(*m_waiter)) {
        *m_waiter = std::move(response);
        m_waiterServed = true;
        m_arrived.Set();
    } else {
        m_responses.push_back(std::move(response));
    }
    return true;
}

WaitResult CResponseBuffer::Wait(RequestItem& record, std::uint32_t timeoutMs)
{
    std::unique_lock lock(m_mutex);
    if (TakeResponse(record)) {
        return WaitResult::Received;
    }
    if (m_waiter) {
        return WaitResult::AlreadyWaiting;
    }
    // The place stays taken until this caller has woken, or the next one could reset the event under it.
    m_waiter = &record;
    m_waiterServed = false;
    m_arrived.Reset();
    const bool pumping = m_pumping;

    lock.unlock();
    const HANDLE events[] = {m_cancelled.GetHandle(), m_arrived.GetHandle()};
    const DWORD outcome = pumping ? Threading::MsgWaitForObjects(events, false, timeoutMs)
                                  : WaitForMultipleObjects(std::size(events), events, FALSE, timeoutMs);
    lock.lock();

    m_waiter = nullptr;
    if (!m_enabled) {
        return WaitResult::Cancelled;
    }
    if (m_waiterServed) {
        return WaitResult::Received;
    }
    return outcome == WAIT_TIMEOUT ? WaitResult::Timeout : WaitResult::Cancelled;
}

void CResponseBuffer::DiscardResponse(std::wstring_view invokeId)
{
    RequestItem unwanted(RequestKind::Any, invokeId);
    const std::scoped_lock lock(m_mutex);
    TakeResponse(unwanted);
}

void CResponseBuffer::Clear()
{
    const std::scoped_lock lock(m_mutex);
    m_responses.clear();
}

bool CResponseBuffer::TakeResponse(RequestItem& record)
{
    const auto response =
        std::ranges::find_if(m_responses, [&](const RequestItem& stored) { return stored.Matches(record); });
    if (response == m_responses.end()) {
        return false;
    }
    record = std::move(*response);
    m_responses.erase(response);
    return true;
}
