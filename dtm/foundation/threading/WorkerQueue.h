#pragma once

#include "dtm/foundation/threading/WorkerThread.h"

#include <algorithm>
#include <functional>
#include <list>
#include <memory>
#include <type_traits>
#include <vector>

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
    bool PushFront(ItemPtr&& item) { return Push(item, Place::Front); }
    bool PushBack(ItemPtr&& item) { return Push(item, Place::Back); }
    /// Ahead of every item that waits from PushBack, but behind those that came this way before it: the items that
    /// are pushed ahead keep among themselves the order in which they came.
    bool PushAhead(ItemPtr&& item) { return Push(item, Place::Ahead); }

    /// Takes the first item off the queue. Null when there is none, or no worker.
    virtual ItemPtr Pop()
    {
        if (!IsRunning()) {
            return nullptr;
        }
        const CAutoLock lock(m_listLock);
        ItemPtr item = nullptr;
        if (!m_items.empty()) {
            item = std::move(m_items.front().item);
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
        return m_items.remove_if([&](const Entry& entry) { return entry.item && matches(*entry.item) && AutoDelete; });
    }

    /// Takes every queued item off the queue, in order, without running it.
    std::vector<ItemPtr> TakeAll()
    {
        const CAutoLock lock(m_listLock);
        std::vector<ItemPtr> taken;
        taken.reserve(m_items.size());
        for (Entry& entry : m_items) {
            if (entry.item) {
                taken.push_back(std::move(entry.item));
            }
        }
        m_items.clear();
        return taken;
    }

    /// Without the item that is running.
    std::size_t GetCount() const
    {
        const CAutoLock lock(m_listLock);
        return m_items.size();
    }

private:
    enum class Place { Front, Ahead, Back };

    struct Entry {
        ItemPtr item;
        bool pushedBack;
    };

    bool Push(ItemPtr& item, Place place)
    {
        const CAutoLock stateLock(m_stateLock);
        if (!IsAccepting()) {
            return false;
        }
        CAutoLock listLock(m_listLock);
        const bool wasEmpty = m_items.empty();
        const auto where = place == Place::Front  ? m_items.begin()
                           : place == Place::Back ? m_items.end()
                                                  : std::ranges::find(m_items, true, &Entry::pushedBack);
        m_items.insert(where, {std::move(item), place == Place::Back});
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

    std::list<Entry> m_items;
    std::function<void(Item&)> m_run;
    CCriticalSection m_listLock;
};

} // namespace Threading
