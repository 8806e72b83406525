#pragma once

#include "dtm/core/persistence/Repository.h"
#include "dtm/foundation/errors/BaseException.h"
#include "dtm/foundation/text/FdtEnumerations.h"
#include "dtm/ports/IDataSetState.h"
#include "dtm/ports/IPersistenceManager.h"
#include "platform/com/Ptr.h"
#include "platform/thread/LogicalThreadLock.h"

#include <atomic>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class CDeviceType;
class CLocation;
class CStorageHeader;
class IContainerServices;
class IDTMBaseCallback;
class IDTMNotification;
class IDTMStatus;
class IInternalPersistenceAdapter;
enum class LibraryNotification;

/// Keeps an image of the data set ready for the frame to save, restores the data set from the frame's stream, and
/// counts the DTM's locks on it.
///
/// The image is built when the DTM publishes, not when the frame saves. While the frame has not saved it, the last
/// unlock is put off until it has.
class CPersistenceManager final : public IPersistenceManager {
public:
    CPersistenceManager();
    ~CPersistenceManager() override;

    /// Comes before every other call. None of the partners is owned.
    void Initialize(IDTMStatus& status, IDTMNotification& notification, IContainerServices& container,
                    IDTMBaseCallback& callback, IInternalPersistenceAdapter& adapter);

    void RegisterPersistenceItem(IPersistence& item) override;
    /// For a set-up that is undone.
    void WithdrawPersistenceItem(IPersistence& item);
    CRepository& GetRepository() override { return m_repository; }

    bool LockDataSet() override;
    void UnlockDataSet() override;
    /// Gives the frame back its lock at once, if the DTM holds it, however many of the DTM's own locks are open and
    /// whether the image is saved or not: their unlocks then find nothing left to give back. Through the container
    /// services, unless `unlock` is given.
    void GiveBackLock(const std::function<bool()>& unlock = {});
    /// The frame's word that another user has taken or given back the data set of `systemTag`. While somebody else
    /// has this DTM's own, its locks do not entitle it to publish; the data sets of other devices are not its concern.
    void SetLockedByOther(std::wstring_view systemTag, bool locked);

    bool Publish(bool signalSaveRequest, bool force) override;
    /// The frame has not stored the image, or the offline set's owner holds what no image holds yet, whatever road
    /// changed it and whether or not that was published.
    bool IsDirty() const override;
    void SetDirty() { m_dirty = true; }
    void ClearDirty() { m_dirty = false; }

    /// Makes the empty DTM the DTM of the device type, once in the life of the object: for a new data set, or for the
    /// first one that is loaded, also when that load fails after it.
    void SetUp(const CDeviceType& deviceType);

    // For IPersistStreamInit. Load and Save throw CBaseException, also for a null stream. A load that fails puts in
    // nothing of what it read.
    DWORD GetSizeMax();
    void Load(IStream* stream);
    void Save(IStream* stream, bool clearDirty);

private:
    /// A whole data set in the format of the project stream.
    struct Image {
        com::Ptr<IStream> stream;
        DWORD size = 0;
        /// Set when the data set has changed since and could not be written. The image is then not saved, lest the
        /// frame take it for the data set.
        CBaseException behind;
    };

    bool HoldsDataSetLock() const { return m_lockCount > 0 && !m_lockedByOther; }
    /// Counts an unlock down. True when it is the last one and waits for the frame to save the image, which the
    /// caller then asks it to do.
    bool PutOffLastUnlock();
    void ExecuteUnlock(const std::function<bool()>& unlock = {});

    bool IsModified() const;
    /// Whether the DTM holds a data set to store: from a new one or a whole load on.
    bool HoldsDataSet() const;
    /// The owner of the offline set holds another state or other applied values than the image.
    bool IsDataSetAhead() const;
    /// Builds the image again where the owner of the offline set is ahead of it, so that what the frame saves tells
    /// what the set and the device hold. Under the image lock.
    void BringImageUpToDate();
    bool KeepsUnreadItem() const;
    /// Every item writes its own values from now on, and the state that the DTM holds goes beside them.
    void DropUnreadItem();
    void BuildImage();
    void WriteDataSet(CStreamWrapper& stream);
    void WriteToStream(const com::Ptr<IStream>& target, bool clearDirty);
    void CopyImageTo(IStream& target) const;

    /// A data set as a stream holds it, read whole before any of it is put in.
    struct StoredDataSet {
        std::optional<DataSetState> dataSetState;
        std::optional<bool> modifiedInDevice;
        std::optional<CRepository::Entries> repository;
        std::vector<std::wstring> items;
    };

    void HandleReadStream(const com::Ptr<IStream>& source);
    /// True when the DTM has a device type already, and so loads its data set anew.
    bool AcceptDeviceType(const CDeviceType& deviceType);
    StoredDataSet ReadDataSet(CStreamWrapper& stream, const CStorageHeader& header) const;
    std::vector<std::wstring> ReadItems(CStreamWrapper& stream, const CStorageHeader& header) const;
    static Image CopyIntoImage(IStream& source, DWORD size);
    void PutIn(const CDeviceType& deviceType, StoredDataSet stored, Image image, bool reload);
    void PutInItems(const std::vector<std::wstring>& texts);

    void Fire(const CLocation& location, LibraryNotification event) const;

    IDTMStatus* m_status = nullptr;
    IDTMNotification* m_notification = nullptr;
    IContainerServices* m_container = nullptr;
    IDTMBaseCallback* m_callback = nullptr;
    IInternalPersistenceAdapter* m_adapter = nullptr;

    /// Held across the frame's lock and unlock, so that they reach it in the order of the count, and never across a
    /// save request, inside which the frame may have the DTM lock on another thread. Taken before the image lock.
    Threading::CLogicalThreadLock m_lockStateLock;
    std::atomic<unsigned> m_lockCount = 0;
    bool m_unlockPending = false;
    std::atomic<bool> m_lockedByOther = false;
    /// A save request that was not made while another user held the data set, and is owed once it is given back.
    std::atomic<bool> m_saveDeferred = false;

    /// Only the frame's thread sets the DTM up.
    bool m_setUp = false;

    Threading::CCriticalSection m_imageLock;
    std::vector<IPersistence*> m_items;
    CRepository m_repository;
    Image m_image;
    std::atomic<bool> m_dirty = true;
    /// A loaded item that could not be read: the state that the project stored beside it, and the one that the DTM
    /// held in its place. The project's is stored with the item again until the DTM holds another.
    struct UnreadItem {
        DataSetStatus stored;
        DataSetStatus held;
    };
    std::optional<UnreadItem> m_unreadItem;
};
