#pragma once

#include "dtm/ports/IDataSetState.h"

#include <functional>

class IPersistence;
class IRepository;

/// The stored data set of the DTM and its lock.
class IPersistenceManager {
public:
    virtual ~IPersistenceManager() = default;

    /// The item is not owned. The order of registration is the order in the project stream.
    virtual void RegisterPersistenceItem(IPersistence& item) = 0;
    virtual IRepository& GetRepository() = 0;

    /// Counted: only the first lock asks the frame. True when the DTM holds the lock afterwards.
    virtual bool LockDataSet() = 0;
    /// Once for each granted lock. Never throws.
    virtual void UnlockDataSet() = 0;

    /// Rebuilds the image that the frame saves, if something is modified or `force` is set. Asking the frame to save
    /// needs the lock: without it, or while another user holds the data set, nothing is published and the answer is
    /// false.
    virtual bool Publish(bool signalSaveRequest, bool force) = 0;

    /// True while the frame has not stored the current image, or while the offline set's owner holds another state or
    /// other applied values than the image: whether that is to be stored follows from the owner, published or not.
    virtual bool IsDirty() const = 0;
    /// Runs `describe` with what the DTM tells of its data set and with whether the data set is unsaved (`IsDirty`),
    /// both of one moment of the offline set's owner, which lasts while `describe` runs: what it reads of the set
    /// through the owner meanwhile is the set of that state.
    virtual void DescribeDataSet(const std::function<void(const DataSetStatus&, bool unsaved)>& describe) const = 0;
};

/// Asks for the data-set lock and, if it was granted, gives it back at the end of the scope.
class CDataSetLock {
public:
    explicit CDataSetLock(IPersistenceManager& manager) : m_manager(manager), m_held(manager.LockDataSet()) {}

    ~CDataSetLock()
    {
        if (m_held) {
            m_manager.UnlockDataSet();
        }
    }

    CDataSetLock(const CDataSetLock&) = delete;
    CDataSetLock& operator=(const CDataSetLock&) = delete;

    explicit operator bool() const { return m_held; }

private:
    IPersistenceManager& m_manager;
    bool m_held;
};
