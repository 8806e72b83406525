#pragma once

#include "dtm/core/persistence/Repository.h"
#include "dtm/foundation/errors/BaseException.h"
#include "dtm/foundation/text/FdtEnumerations.h"
#include "dtm/ports/IDataSetState.h"
#include "dtm/ports/IPersistenceManager.h"
#include "platform/com/Ptr.h"
#include "platform/thread/Event.h"
#include "platform/thread/Locks.h"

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
    static constexpr DWORD kAnswerWaitMs = 30000;

    /// A lock asked for while the frame is answering another thread's request for it, or its unlock, waits for that
    /// answer no longer than `answerWaitMs`, and is then refused.
    explicit CPersistenceManager(DWORD answerWaitMs = kAnswerWaitMs);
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
    /// A lock that the DTM lends to `holder`: a user interface that registers with it, by its invoke id, or whoever
    /// locks through `IDTMBaseServices`, with no name. While one is open, the user may change the stored set. The
    /// DTM's own locks, as a transfer's or a document's of the frame, lend nobody that right.
    bool LendLock(std::wstring_view holder = {});
    /// Gives back a lock lent to `holder`. A holder that has none, because it was never lent one or it went back
    /// already, gives back nothing: it would end another's, or one of the DTM's own.
    void EndLoan(std::wstring_view holder = {});
    /// True while a lent lock is open: the one answer to whether a user may change the stored set. Another user's hold
    /// of the data set only keeps the DTM from publishing.
    bool IsLent() const;
    /// Called, outside the DTM's locks, whenever IsLent changes its answer.
    void SetLoanListener(std::function<void()> listener) { m_loanListener = std::move(listener); }
    /// Gives the frame back its lock at once, if the DTM holds it, however many of the DTM's own locks are open and
    /// whether the image is saved or not: their unlocks then find nothing left to give back. Through the container
    /// services, unless `unlock` is given.
    void GiveBackLock(const std::function<bool()>& unlock = {});
    /// The frame's word that another user has taken or given back the data set of `systemTag`. While somebody else
    /// has this DTM's own, its locks do not entitle it to publish; the data sets of other devices are not its concern.
    void SetLockedByOther(std::wstring_view systemTag, bool locked);
    /// From now until the last unlock the frame is asked once to save an image, and its answer is its answer: neither
    /// a publish nor the last unlock asks again for one that it declined or failed to save. A transfer's end asks so.
    void AskOnceUntilUnlocked()
    {
        m_imageAsked = false;
        m_askOnce = true;
    }

    bool Publish(bool signalSaveRequest, bool force) override;
    /// The frame has not stored the image, or the offline set's owner holds what no image holds yet, whatever road
    /// changed it and whether or not that was published.
    bool IsDirty() const override;
    void DescribeDataSet(const std::function<void(const DataSetStatus&, bool unsaved)>& describe) const override;

    /// Makes the empty DTM the DTM of the device type, once in the life of the object: for a new data set, or for the
    /// first one that is loaded, also when that load fails after it.
    void SetUp(const CDeviceType& deviceType);

    // For IPersistStreamInit. Load and Save throw CBaseException, also for a null stream. A load that fails puts in
    // nothing of what it read.
    DWORD GetSizeMax();
    void Load(IStream* stream);
    void Save(IStream* stream, bool clearDirty);

private:
    void SetDirty() { m_dirty = true; }

    /// A whole data set in the format of the project stream.
    struct Image {
        com::Ptr<IStream> stream;
        DWORD size = 0;
        /// Set when the data set has changed since and could not be written. The image then stands for nothing that
        /// the DTM holds: a save or a size builds it again first, and fails where that fails.
        bool behind = false;
    };

    /// Whether the caller may ask the frame for the lock now, after the frame has answered another thread, or not at
    /// all.
    enum class Turn { Mine, Later, Never };
    /// A call of the frame's lock or unlock that has not returned yet, and the thread that waits for it.
    struct FrameCall {
        /// One that the calling thread makes.
        static FrameCall OfCaller(bool locking);

        DWORD thread;
        /// The COM logical thread of the call, which a thread that serves the frame's handling of it shares.
        GUID chain;
        bool locking;
    };

    bool HoldsDataSetLock() const { return m_lockCount > 0 && !m_lockedByOther; }
    /// Lends the lock it takes when a holder is given.
    bool TakeLock(std::optional<std::wstring_view> holder);
    /// Under the lock state's lock.
    void Lend(std::optional<std::wstring_view> holder)
    {
        if (holder) {
            m_loans.emplace_back(*holder);
        }
    }
    /// Tells the listener when IsLent now answers otherwise than `wasLent`.
    void TellLoans(bool wasLent) const;
    /// Under the lock state's lock. With the turn, the caller's call of the frame is noted as one that is out.
    Turn TurnToAsk();
    bool AwaitFrameAnswer(DWORD start) const;
    bool AskForLock(std::optional<std::wstring_view> holder);
    /// Under the lock state's lock.
    void EndFrameCall(bool locking);
    /// Counts an unlock down. True when it is the last one and waits for the frame to save the image, which the
    /// caller then asks it to do; the lock goes back with the answer to the last request that is out.
    bool PutOffLastUnlock();
    /// Whether the frame is to be asked to save: the image is unsaved, and it has not been asked already where it is to
    /// be asked once.
    bool IsToBeAsked() const;
    /// Lets go of `lock`, which holds the lock state, before it asks the frame.
    void ExecuteUnlock(CAutoLock& lock, const std::function<bool()>& unlock = {});

    bool IsModified() const;
    /// Whether the DTM holds a data set to store: from a new one or a whole load on.
    bool HoldsDataSet() const;
    /// The owner of the offline set holds another state or other applied values than the image.
    bool IsDataSetAhead() const;
    /// Builds the image again where the owner of the offline set is ahead of it, so that what the frame saves tells
    /// what the set and the device hold, and where the last build failed. Under the image lock.
    void BringImageUpToDate();
    /// Whether an item writes back a loaded text that it could not read.
    bool KeepsUnreadItem() const;
    /// Every item writes its own values from now on.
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

    /// Never held across a call of the frame's: inside any of them, the frame may wait for another of its threads, or
    /// for a transfer, that comes to the DTM for the lock. Its lock and unlock still reach it in the order of the
    /// count, since a lock waits for the answer that another thread awaits (`m_frameCalls`). Taken before the image
    /// lock.
    Threading::CCriticalSection m_lockStateLock;
    std::atomic<unsigned> m_lockCount = 0;
    /// Of those, the ones that are lent, each by its holder's name.
    std::vector<std::wstring> m_loans;
    std::function<void()> m_loanListener;
    bool m_unlockPending = false;
    /// The save requests of last unlocks that the frame has not answered yet. The lock never goes back while one is.
    unsigned m_saveRequestsOut = 0;
    std::vector<FrameCall> m_frameCalls;
    /// Set whenever one of those has returned.
    Threading::CEvent m_frameAnswered{Threading::kManualReset};
    const DWORD m_answerWaitMs;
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
    std::atomic<bool> m_askOnce = false;
    /// The frame has been asked to save the image that is held.
    std::atomic<bool> m_imageAsked = false;
};
