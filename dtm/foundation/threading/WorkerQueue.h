#pragma once

#include "dtm/foundation/threading/WorkerThread.h"

#include <functional>
#include <list>
#include <memory>
#include <type_traits>

namespace Threading {

/// The base of named predicates for CWorkerQueue::RemoveIf.
template <class Item>
class CPredicateBase {
public:
    virtual ~CPredicateBase() = default;
    virtual bool operator()(const Item&) const { return false; }
};

/// One thread that hands items to a member function of their owner, one at a time and in order.
/// With AutoDelete the queue owns the items; without, it borrows them. What an item throws is logged.
template <class Owner, class Item, bool AutoDelete = true>
class CWorkerQueue : public CWorkerThread {
public:
    using ItemPtr = std::conditional_t<AutoDelete, std::unique_ptr<Item>, Item*>;

    explicit CWorkerQueue(ComMode comMode = ComMode::SingleThreaded) : CWorkerThread(comMode) {}

    /// Owners stop the queue while they are still whole. This only keeps a forgotten worker off freed memory.
    ~CWorkerQueue() override { Stop(true); }

    /// Does nothing while a worker runs. Throws std::runtime_error when there is no thread to be had.
    template <class Result>
    void Start(Owner* owner, Result (Owner::*run)(Item&))
    {
        const CAutoLock lock(m_stateLock);
        if (!IsRunning()) {
            m_run = [owner, run](Item& item) { (owner->*run)(item); };
            StartWorker();
        }
    }

    /// False when no worker runs or it is stopping; the item then stays with the caller.
    bool PushFront(ItemPtr&& item) { return Push(item, true); }
    bool PushBack(ItemPtr&& item) { return Push(item, false); }

    /// Takes the first item off the queue. Null when there is none, or no worker.
    virtual ItemPtr Pop()
    {
        if (!IsRunning()) {
            return nullptr;
        }
        const CAutoLock lock(m_listLock);
        ItemPtr item = nullptr;
        if (!m_items.empty()) {
            item = std::move(m_items.front());
            m_items.pop_front();
        }
        if (m_items.empty()) {
            NoteQueueEmpty();
        }
        return item;
    }

    /// Deletes the queued items for which matches(const Item&) is true, and counts them. Borrowed items stay.
    template <class Predicate>
    std::size_t RemoveIf(Predicate&& matches)
    {
        const CAutoLock lock(m_listLock);
        return m_items.remove_if([&](const ItemPtr& item) { return item && matches(*item) && AutoDelete; });
    }

    /// Without the item that is running.
    std::size_t GetCount() const
    {
        const CAutoLock lock(m_listLock);
        return m_items.size();
    }

private:
    bool Push(ItemPtr& item, bool atFront)
    {
        const CAutoLock stateLock(m_stateLock);
        if (!IsAccepting()) {
            return false;
        }
        CAutoLock listLock(m_listLock);
        const bool wasEmpty = m_items.empty();
        m_items.insert(atFront ? m_items.begin() : m_items.end(), std::move(item));
        listLock.Unlock();
        if (wasEmpty) {
            Wake();
        }
        return true;
    }

    void RunNextItem() override
    {
        if (const ItemPtr item = Pop()) {
            m_run(*item);
        }
    }

    std::list<ItemPtr> m_items;
    std::function<void(Item&)> m_run;
    CCriticalSection m_listLock;
};

} // namespace Threading
