#include "dtm/core/persistence/PersistenceManager.h"

#include "dtm/core/persistence/InternalPersistenceAdapter.h"
#include "dtm/core/persistence/StorageHeader.h"
#include "dtm/core/persistence/StreamWrapper.h"
#include "dtm/fdt/documents/DeviceType.h"
#include "dtm/foundation/errors/Catch.h"
#include "dtm/foundation/log/Logger.h"
#include "dtm/ports/IContainerServices.h"
#include "dtm/ports/IDTMBaseCallback.h"
#include "dtm/ports/IDTMNotification.h"
#include "dtm/ports/IDTMStatus.h"
#include "dtm/ports/IDataSetState.h"
#include "dtm/ports/IPersistence.h"
#include "platform/text/Format.h"
#include "platform/thread/LogicalThreadLock.h"
#include "platform/thread/MessageWait.h"

#include <algorithm>
#include <span>
#include <utility>

namespace {

void CopyAll(const CLocation& location, IStream& source, IStream& target, DWORD size)
{
    if (const DWORD copied = CStreamWrapper::CopyBytes(source, target, size); copied < size) {
        throw CBaseException(location, ErrorCode::StreamError, text::Format(L"%u of %u bytes copied", copied, size));
    }
}

/// The data-set state that a project stored. A number that is no state is damage, as a cut-off stream is: taken in,
/// it would be told as "default" and stored back as it came.
DataSetState StoredState(DWORD stored)
{
    if (stored > static_cast<DWORD>(DataSetState::AllDataLoaded)) {
        throw CBaseException(L"CPersistenceManager::ReadDataSet", ErrorCode::StreamError,
                             text::Format(L"%u is no data-set state", stored));
    }
    return static_cast<DataSetState>(stored);
}

/// Runs `finish` after the work whether that fails or not, and then passes a failure on.
template <class Work, class Finish>
void RunAndFinish(const CLocation& location, Work work, Finish finish)
{
    try {
        work();
    } catch (...) {
        finish();
        RethrowCurrent(location);
    }
    finish();
}

} // namespace

CPersistenceManager::CPersistenceManager(DWORD answerWaitMs)
    : m_answerWaitMs(answerWaitMs), m_image{CStreamWrapper::CreateMemoryStream()}
{
}

CPersistenceManager::~CPersistenceManager()
{
    if (m_lockCount > 0) {
        Log(LogLevel::Error, L"CPersistenceManager::~CPersistenceManager", L"Missing UnlockDataSet!");
    }
}

void CPersistenceManager::Initialize(IDTMStatus& status, IDTMNotification& notification, IContainerServices& container,
                                     IDTMBaseCallback& callback, IInternalPersistenceAdapter& adapter)
{
    m_status = &status;
    m_notification = &notification;
    m_container = &container;
    m_callback = &callback;
    m_adapter = &adapter;
}

void CPersistenceManager::RegisterPersistenceItem(IPersistence& item)
{
    const CAutoLock lock(m_imageLock);
    m_items.push_back(&item);
}

void CPersistenceManager::WithdrawPersistenceItem(IPersistence& item)
{
    const CAutoLock lock(m_imageLock);
    std::erase(m_items, &item);
}

// ---- The lock -------------------------------------------------------------------------------------------------------

bool CPersistenceManager::LockDataSet()
{
    return TakeLock(std::nullopt);
}

bool CPersistenceManager::LendLock(std::wstring_view holder)
{
    const bool wasLent = IsLent();
    const bool granted = TakeLock(holder);
    TellLoans(wasLent);
    return granted;
}

void CPersistenceManager::EndLoan(std::wstring_view holder)
{
    {
        const CAutoLock lock(m_lockStateLock);
        const auto loan = std::ranges::find(m_loans, holder);
        if (loan == m_loans.end()) {
            return;
        }
        m_loans.erase(loan);
    }
    // Told before the unlock, which may ask the frame to save: the user interfaces stop offering what the DTM now
    // refuses.
    TellLoans(/*wasLent*/ true);
    UnlockDataSet();
}

bool CPersistenceManager::IsLent() const
{
    const CAutoLock lock(m_lockStateLock);
    return !m_loans.empty();
}

void CPersistenceManager::TellLoans(bool wasLent) const
{
    if (m_loanListener && IsLent() != wasLent) {
        CatchAndLog(Here(), m_loanListener);
    }
}

bool CPersistenceManager::TakeLock(std::optional<std::wstring_view> holder)
{
    const DWORD start = GetTickCount();
    for (;;) {
        CAutoLock lock(m_lockStateLock);
        if (std::exchange(m_unlockPending, false)) {
            Lend(holder);
            return true;
        }
        if (m_lockCount > 0) {
            ++m_lockCount;
            Lend(holder);
            return true;
        }
        switch (TurnToAsk()) {
        case Turn::Mine:
            lock.Unlock();
            return AskForLock(holder);
        case Turn::Never:
            return false;
        case Turn::Later:
            lock.Unlock();
            if (!AwaitFrameAnswer(start)) {
                return false;
            }
        }
    }
}

CPersistenceManager::FrameCall CPersistenceManager::FrameCall::OfCaller(bool locking)
{
    return {GetCurrentThreadId(), Threading::CurrentLogicalThread(), locking};
}

CPersistenceManager::Turn CPersistenceManager::TurnToAsk()
{
    const FrameCall caller = FrameCall::OfCaller(/*locking*/ true);
    const DWORD thread = caller.thread;
    if (std::ranges::any_of(
            m_frameCalls, [&](const FrameCall& call) { return call.thread != thread && call.chain == caller.chain; })) {
        // The frame's answer to another thread's request is being made further down this very chain of calls, and
        // cannot come before this call returns.
        return Turn::Never;
    }
    if (std::ranges::any_of(m_frameCalls, [&](const FrameCall& call) { return call.thread != thread; })) {
        // The frame is to hear of the lock in the order of the count, after the answer that another thread awaits.
        return Turn::Later;
    }
    if (std::ranges::any_of(m_frameCalls, &FrameCall::locking)) {
        // Inside the frame's handling of our own request for the lock, which cannot be answered before this call
        // returns: the lock is not ours yet.
        return Turn::Never;
    }
    m_frameCalls.push_back(caller);
    m_frameAnswered.Reset();
    return Turn::Mine;
}

bool CPersistenceManager::AwaitFrameAnswer(DWORD start) const
{
    const DWORD waited = GetTickCount() - start;
    if (waited >= m_answerWaitMs) {
        return false;
    }
    return Threading::WaitServingCalls(m_frameAnswered.GetHandle(), m_answerWaitMs - waited);
}

bool CPersistenceManager::AskForLock(std::optional<std::wstring_view> holder)
{
    bool granted = false;
    RunAndFinish(
        Here(), [&] { granted = m_container->LockDataSet(); },
        [&] {
            const CAutoLock lock(m_lockStateLock);
            if (granted) {
                ++m_lockCount;
                Lend(holder);
            }
            EndFrameCall(/*locking*/ true);
        });
    return granted;
}

void CPersistenceManager::EndFrameCall(bool locking)
{
    const DWORD thread = GetCurrentThreadId();
    for (auto call = m_frameCalls.end(); call != m_frameCalls.begin();) {
        if (--call; call->thread == thread && call->locking == locking) {
            m_frameCalls.erase(call);
            break;
        }
    }
    m_frameAnswered.Set();
}

void CPersistenceManager::UnlockDataSet()
{
    CatchAndLog(Here(), [&] {
        if (!PutOffLastUnlock()) {
            return;
        }
        // Inside the request the frame may have the DTM lock on another thread, as a transfer does that the frame asks
        // for there and waits for. Whatever else it does, the lock goes back with the answer to the last request that
        // is out: a frame that declines or fails to save would otherwise hold it for the DTM until its next save, and
        // one that still has a request to answer would be left without it.
        RunAndFinish(
            Here(), [&] { m_notification->SignalSaveRequest(); },
            [&] {
                CAutoLock lock(m_lockStateLock);
                if (--m_saveRequestsOut == 0 && m_unlockPending) {
                    ExecuteUnlock(lock);
                }
            });
    });
}

bool CPersistenceManager::PutOffLastUnlock()
{
    CAutoLock lock(m_lockStateLock);
    if (m_lockCount == 0) {
        return false;
    }
    if (m_lockCount > 1) {
        --m_lockCount;
        return false;
    }
    const bool ask = IsToBeAsked();
    if (!ask && m_saveRequestsOut == 0) {
        ExecuteUnlock(lock);
        return false;
    }
    // Noted before the frame is asked to save: a frame that saves inside the request completes the unlock there, and
    // one that locks again meanwhile keeps the lock. While another unlock's request is out, its answer gives the lock
    // back; the frame is asked again only for an image that it has not saved.
    m_unlockPending = true;
    if (!ask) {
        return false;
    }
    m_imageAsked = true;
    ++m_saveRequestsOut;
    return true;
}

bool CPersistenceManager::IsToBeAsked() const
{
    return m_dirty && !(m_askOnce && m_imageAsked);
}

void CPersistenceManager::SetLockedByOther(std::wstring_view systemTag, bool locked)
{
    if (systemTag != m_status->GetSystemTag()) {
        return;
    }
    m_lockedByOther = locked;
    // What changed while the other user held the data set is asked to be stored now, as it would have been then,
    // unless the frame has saved it meanwhile.
    const auto unsaved = [&] {
        const CAutoLock lock(m_imageLock);
        return m_dirty || IsModified();
    };
    if (!locked && m_saveDeferred.exchange(false) && unsaved()) {
        CatchAndLog(Here(), [&] {
            if (const CDataSetLock lock(*this); lock) {
                Publish(/*signalSaveRequest*/ true, /*force*/ false);
            }
        });
    }
}

void CPersistenceManager::GiveBackLock(const std::function<bool()>& unlock)
{
    const bool wasLent = IsLent();
    CatchAndLog(Here(), [&] {
        CAutoLock lock(m_lockStateLock);
        if (m_lockCount > 0) {
            ExecuteUnlock(lock, unlock);
        }
    });
    TellLoans(wasLent);
}

void CPersistenceManager::ExecuteUnlock(CAutoLock& lock, const std::function<bool()>& unlock)
{
    // Forgotten before the frame is asked, because it may save or have us lock again inside the call; and asked
    // without the lock held, for the frame may wait there for another of its threads that comes to the DTM.
    m_lockCount = 0;
    m_loans.clear();
    m_unlockPending = false;
    m_askOnce = false;
    m_frameCalls.push_back(FrameCall::OfCaller(/*locking*/ false));
    m_frameAnswered.Reset();
    lock.Unlock();
    bool released = false;
    RunAndFinish(
        Here(), [&] { released = unlock ? unlock() : m_container->UnlockDataSet(); },
        [&] {
            const CAutoLock ended(m_lockStateLock);
            EndFrameCall(/*locking*/ false);
        });
    if (!released) {
        const CBaseException refusal(Here(), ErrorCode::DataSetCannotBeUnlocked);
        m_notification->SignalError(refusal.GetMessageText());
    }
}

// ---- Publishing and saving ------------------------------------------------------------------------------------------

bool CPersistenceManager::Publish(bool signalSaveRequest, bool force)
{
    if (signalSaveRequest && !HoldsDataSetLock()) {
        if (m_lockedByOther) {
            m_saveDeferred = true;
        }
        Log(LogLevel::Error, L"CPersistenceManager::Publish()", L"Publish was called without having a lock!",
            m_callback->Callback_GetTag());
        return false;
    }

    CAutoLock lock(m_imageLock);
    if (force || IsModified()) {
        BuildImage();
    }
    const bool ask = signalSaveRequest && IsToBeAsked();
    if (ask) {
        m_imageAsked = true;
    }
    lock.Unlock();

    if (ask) {
        m_notification->SignalSaveRequest();
    }
    return true;
}

bool CPersistenceManager::IsDirty() const
{
    bool unsaved = true;
    DescribeDataSet([&](const DataSetStatus&, bool dirty) { unsaved = dirty; });
    return unsaved;
}

void CPersistenceManager::DescribeDataSet(const std::function<void(const DataSetStatus&, bool unsaved)>& describe) const
{
    // Under the image lock, which comes before the owner's: a publish takes the state for stored and marks the image
    // unsaved in one step, and a save stores the image and marks it saved in one, so nothing here sees half of either.
    const CAutoLock lock(m_imageLock);
    const IDataSetState* const set = m_callback->Callback_GetDataSet();
    if (!set) {
        describe(DataSetStatus{}, m_dirty);
        return;
    }
    set->Describe([&](const DataSetStatus& status, bool changedSinceStored) {
        describe(status, m_dirty || (HoldsDataSet() && changedSinceStored));
    });
}

bool CPersistenceManager::IsDataSetAhead() const
{
    const IDataSetState* const set = m_callback->Callback_GetDataSet();
    return set && HoldsDataSet() && set->IsChangedSinceStored();
}

bool CPersistenceManager::HoldsDataSet() const
{
    return !m_adapter->IsDeviceTypeEmpty();
}

void CPersistenceManager::BringImageUpToDate()
{
    if (m_image.behind || IsDataSetAhead()) {
        BuildImage();
    }
}

bool CPersistenceManager::IsModified() const
{
    return m_adapter->IsModified() || m_repository.IsModified() ||
           std::ranges::any_of(m_items, &IPersistence::IsModified);
}

bool CPersistenceManager::KeepsUnreadItem() const
{
    return std::ranges::any_of(m_items, &IPersistence::KeepsUnreadText);
}

void CPersistenceManager::DropUnreadItem()
{
    std::ranges::for_each(m_items, &IPersistence::DropUnreadText);
}

void CPersistenceManager::BuildImage()
{
    // Into a new stream, so that the frame still finds a whole data set after a failure.
    const com::Ptr<IStream> image = CStreamWrapper::CreateMemoryStream();
    CStreamWrapper stream(image);
    try {
        WriteDataSet(stream);
    } catch (...) {
        // Nothing was taken for stored: the changes go into the image that is built next, and a save or a size asks
        // for it first, rather than stand for an old image.
        m_image.behind = true;
        SetDirty();
        throw;
    }
    m_image = {image, stream.GetDataSizeInBytes()};
    m_imageAsked = false;
    SetDirty();
}

void CPersistenceManager::WriteDataSet(CStreamWrapper& stream)
{
    // The whole data set is written in one hold of the offline set's owner, and only then is any of it taken for
    // stored: a state is never stored beside a set that it does not belong to, no change after them is taken for
    // stored, and a data set that could not be written whole leaves every item, the set among them, changed.
    std::vector<std::wstring> items;
    m_adapter->StoreDataSetState(
        [&](bool keepUnread) {
            // An item that could not be read goes back as it came only while the offline set's owner keeps what the
            // project stored beside it: from then on the DTM stores a set of its own, its items and its state.
            if (!keepUnread) {
                DropUnreadItem();
            }
            for (const IPersistence* item : m_items) {
                items.push_back(item->WriteToXML());
            }
            return KeepsUnreadItem();
        },
        [&](const DataSetStatus& status) {
            CStorageHeader header;
            header.SetItemCount(static_cast<std::uint32_t>(m_items.size()));
            header.Write(stream);
            stream.WriteString(m_adapter->GetDeviceTypeXML());
            stream.WriteDWORD(static_cast<DWORD>(status.state));
            stream.WriteDWORD(status.modifiedInDevice ? 1 : 0);
            m_repository.Save(stream);
            for (const std::wstring& item : items) {
                stream.WriteString(item);
            }

            m_adapter->ResetModified();
            m_repository.ResetModified();
            std::ranges::for_each(m_items, &IPersistence::ResetModified);
        });
}

DWORD CPersistenceManager::GetSizeMax()
{
    const CAutoLock lock(m_imageLock);
    BringImageUpToDate();
    return m_image.size;
}

void CPersistenceManager::Save(IStream* stream, bool clearDirty)
{
    RunAndFinish(
        L"CPersistenceManager::WriteToStream", [&] { WriteToStream(stream, clearDirty); },
        [&] { Fire(L"CPersistenceManager::FireOnEndExportingDataSet", LibraryNotification::EndExport); });
}

void CPersistenceManager::WriteToStream(const com::Ptr<IStream>& target, bool clearDirty)
{
    Fire(L"CPersistenceManager::FireOnBeginExportingDataSet", LibraryNotification::BeginExport);

    CAutoLock imageLock(m_imageLock);
    BringImageUpToDate();
    CopyImageTo(*target);
    const bool changeStored = clearDirty && m_dirty.exchange(false);
    imageLock.Unlock();

    if (changeStored) {
        m_notification->SignalParameterChanged();
    }

    CAutoLock lock(m_lockStateLock);
    if (m_unlockPending) {
        ExecuteUnlock(lock);
    }
}

void CPersistenceManager::CopyImageTo(IStream& target) const
{
    CStreamWrapper(m_image.stream).ResetSeekPointer();
    CopyAll(Here(), *m_image.stream, target, m_image.size);
}

// ---- Loading --------------------------------------------------------------------------------------------------------

void CPersistenceManager::Load(IStream* stream)
{
    RunAndFinish(
        L"CPersistenceManager::ReadFromStream", [&] { HandleReadStream(stream); },
        [&] { Fire(L"CPersistenceManager::FireOnEndImportingDataSet", LibraryNotification::EndImport); });
}

void CPersistenceManager::HandleReadStream(const com::Ptr<IStream>& source)
{
    CStreamWrapper stream(source);
    stream.FindInitialReadPosition();
    const DWORD start = stream.StoreSeekPointer();

    CStorageHeader header;
    header.Read(stream);
    const CDeviceType deviceType(stream.ReadString(), m_status);
    const bool reload = AcceptDeviceType(deviceType);
    Fire(L"CPersistenceManager::FireOnBeginImportDataSet", LibraryNotification::BeginImport);

    const CAutoLock lock(m_imageLock);
    StoredDataSet stored = ReadDataSet(stream, header);
    const DWORD size = stream.GetDataSizeInBytes() - start;
    stream.RestoreSeekPointer();
    PutIn(deviceType, std::move(stored), CopyIntoImage(*source, size), reload);
}

bool CPersistenceManager::AcceptDeviceType(const CDeviceType& deviceType)
{
    const CLocation location = L"CPersistenceManager::HandleReadStream";
    if (!m_callback->Callback_IsDeviceTypeAccepted(deviceType)) {
        throw CBaseException(location, ErrorCode::DeviceTypeNotSupported);
    }
    if (!m_adapter->IsDeviceTypeEmpty()) {
        return true;
    }
    if (m_status->GetState() == DTMState::Zombie) {
        throw CBaseException(location, ErrorCode::RejectedByStateMachine, L"Reload in state Zombie not allowed!");
    }
    // This is where the product registers the items.
    SetUp(deviceType);
    return false;
}

void CPersistenceManager::SetUp(const CDeviceType& deviceType)
{
    // A second set-up would register everything again, and the product refuses that.
    if (!m_setUp) {
        m_callback->Callback_InitializeDeviceType(deviceType);
        m_setUp = true;
    }
}

CPersistenceManager::StoredDataSet CPersistenceManager::ReadDataSet(CStreamWrapper& stream,
                                                                    const CStorageHeader& header) const
{
    StoredDataSet stored;
    const StorageVersion version = header.GetVersion();
    if (version >= StorageVersion::DataSetState) {
        stored.dataSetState = StoredState(stream.ReadDWORD());
    }
    if (version >= StorageVersion::ModifiedInDevice) {
        stored.modifiedInDevice = stream.ReadDWORD() != 0;
    }
    if (version >= StorageVersion::Repository) {
        stored.repository = CRepository::Read(stream);
    }
    stored.items = ReadItems(stream, header);
    return stored;
}

std::vector<std::wstring> CPersistenceManager::ReadItems(CStreamWrapper& stream, const CStorageHeader& header) const
{
    const bool counted = header.GetVersion() != StorageVersion::NoHeader;
    const std::size_t stored = counted ? header.GetItemCount() : m_items.size();
    std::vector<std::wstring> texts;
    for (std::size_t index = 0; index < std::min(stored, m_items.size()); ++index) {
        const DWORD position = stream.GetDataSizeInBytes();
        texts.push_back(stream.ReadString());
        // The end of a stream reads as the empty text, which would pass for an item with default values.
        if (counted && stream.GetDataSizeInBytes() == position) {
            throw CBaseException(Here(), ErrorCode::StreamError, L"The data set is cut off");
        }
    }
    return texts;
}

CPersistenceManager::Image CPersistenceManager::CopyIntoImage(IStream& source, DWORD size)
{
    const com::Ptr<IStream> image = CStreamWrapper::CreateMemoryStream();
    CopyAll(Here(), source, *image, size);
    return {image, size};
}

void CPersistenceManager::PutIn(const CDeviceType& deviceType, StoredDataSet stored, Image image, bool reload)
{
    // The items first, for they alone may refuse what they are given; the state in the same hold of the offline set's
    // owner, so that nobody sees the loaded set with the state of the one before.
    std::optional<DataSetStatus> status;
    if (stored.dataSetState) {
        status = DataSetStatus{*stored.dataSetState, stored.modifiedInDevice.value_or(false)};
    }
    std::vector<bool> changed;
    std::ranges::transform(m_items, std::back_inserter(changed), &IPersistence::IsModified);
    try {
        m_adapter->LoadDataSet(status, [&] {
            PutInItems(stored.items);
            // An item that could not be read goes back as it came, and the offline set's owner keeps the state that
            // the project stored beside it.
            return !KeepsUnreadItem();
        });
    } catch (...) {
        // An item that got back what it held took it for read, and forgot a change that no image holds yet. The
        // offline set's owner keeps what it took for stored across the failure, so its item tells its own changes.
        for (std::size_t index = 0; index < m_items.size(); ++index) {
            if (changed[index] && !m_items[index]->IsModified()) {
                m_adapter->SetModified();
            }
        }
        throw;
    }
    m_adapter->SetDeviceType(deviceType);
    if (stored.repository) {
        m_repository.Put(std::move(*stored.repository));
    }
    m_adapter->ResetModified();
    m_image = std::move(image);
    // A data set loaded anew is not what the frame stored of this DTM.
    m_dirty = reload;
}

void CPersistenceManager::PutInItems(const std::vector<std::wstring>& texts)
{
    std::vector<std::wstring> held;
    for (std::size_t index = 0; index < texts.size(); ++index) {
        held.push_back(m_items[index]->WriteToXML());
    }
    std::size_t index = 0;
    try {
        for (; index < texts.size(); ++index) {
            m_items[index]->ReadFromXML(texts[index]);
        }
    } catch (...) {
        // Every item gets back what it held, the one that refused its text too, which may have taken part of it.
        for (std::size_t restored = 0; restored <= index && restored < texts.size(); ++restored) {
            CatchAndLog(Here(), [&] { m_items[restored]->ReadFromXML(held[restored]); });
        }
        throw;
    }
    for (IPersistence* item : std::span(m_items).first(texts.size())) {
        item->ResetModified();
    }
}

void CPersistenceManager::Fire(const CLocation& location, LibraryNotification event) const
{
    CatchAndLog(location, [&] { m_callback->Callback_OnLibraryNotification(event); });
}
