/*
 * Answers port calls from fields that a test sets and writes commands to the shared CallLog. The
 * data set status has the most behaviour: Describe, Store and Load run inside FakeStatus::Hold,
 * and a change passed to Change meanwhile waits until the outermost hold ends.
 * FakePersistenceManager describes its set through that same hold. Channels are kept in a COM
 * collection in memory.
 */
#include "tests/dtm/support/FakePorts.h"

#include "dtm/foundation/errors/BaseException.h"
#include "interfaces/HelmsgateSatellite.h"
#include "interfaces/TypeLibraries.h"
#include "platform/com/Bstr.h"
#include "platform/com/Object.h"
#include "platform/text/Numbers.h"

#include <algorithm>
#include <utility>

using text::ToString;

void FakeNotification::SignalParameterChanged()
{
    m_calls.Record(L"SignalParameterChanged");
}

bool FakeNotification::SignalSaveRequest()
{
    m_calls.Record(L"SignalSaveRequest");
    return true;
}

void FakeNotification::SignalFunctionChanged()
{
    m_calls.Record(L"SignalFunctionChanged");
}

void FakeNotification::SignalFunctionFinished(std::wstring_view invokeId, bool success)
{
    m_calls.Record(L"SignalFunctionFinished", {invokeId, ToString(success)});
}

void FakeNotification::SingalApplicationClosed(std::wstring_view invokeId)
{
    m_calls.Record(L"SingalApplicationClosed", {invokeId});
}

void FakeNotification::SignalPreparedToRelease()
{
    m_calls.Record(L"SignalPreparedToRelease");
}

void FakeNotification::SignalScanResponse(std::wstring_view invokeId, std::wstring_view response)
{
    m_calls.Record(L"SignalScanResponse", {invokeId, response});
}

void FakeNotification::SignalError(std::wstring_view message)
{
    m_calls.Record(L"SignalError", {message});
}

void FakeNotification::SignalOnlineStateChanged(bool online)
{
    m_calls.Record(L"SignalOnlineStateChanged", {ToString(online)});
}

void FakeNotification::SignalPreparedToReleaseCommunication()
{
    m_calls.Record(L"SignalPreparedToReleaseCommunication");
}

void FakeNotification::SignalProgress(std::wstring_view title, std::int16_t percent, bool show)
{
    m_calls.Record(L"SignalProgress", {title, ToString(percent), ToString(show)});
}

bool FakeNotification::SignalUploadFinished(std::wstring_view invokeId, bool success)
{
    m_calls.Record(L"SignalUploadFinished", {invokeId, ToString(success)});
    // The caller gets its own `success` back, so a failed upload also reads as a refused signal.
    return success;
}

bool FakeNotification::SignalDownloadFinished(std::wstring_view invokeId, bool success)
{
    m_calls.Record(L"SignalDownloadFinished", {invokeId, ToString(success)});
    return success;
}

void FakeNotification::SignalPrint(long functionId, bool checkPrintable)
{
    m_calls.Record(L"SignalPrint", {ToString(functionId), ToString(checkPrintable)});
}

bool FakeNotification::SignalAuditTrailTransaction(bool start)
{
    m_calls.Record(L"SignalAuditTrailTransaction", {ToString(start)});
    return true;
}

void FakeNotification::SignalAuditTrailEvent(std::wstring_view document)
{
    m_calls.Record(L"SignalAuditTrailEvent", {document});
}

void FakeNotification::NotifyExplorer1(std::wstring_view first, std::wstring_view second)
{
    m_calls.Record(L"NotifyExplorer1", {first, second});
}

void FakeNotification::NotifyExplorer2(std::wstring_view first, std::wstring_view second)
{
    m_calls.Record(L"NotifyExplorer2", {first, second});
}

void FakeNotification::NotifyExplorer3(std::wstring_view first, std::wstring_view second)
{
    m_calls.Record(L"NotifyExplorer3", {first, second});
}

bool FakeContainerServices::OpenActiveXRequest(std::wstring_view functionCall)
{
    m_calls.Record(L"OpenActiveXRequest", {functionCall});
    return agrees;
}

bool FakeContainerServices::CloseActiveXRequest(std::wstring_view invokeId, bool decouple)
{
    m_calls.Record(L"CloseActiveXRequest", {invokeId, ToString(decouple)});
    return agrees;
}

std::function<bool()> FakeContainerServices::PrepareCloseActiveXRequest(std::wstring_view invokeId)
{
    // The id is copied because the view may be gone when the function runs. Nothing is recorded
    // until then, and `agrees` is read then too; this fake must still exist.
    return [this, id = std::wstring(invokeId)] { return CloseActiveXRequest(id, false); };
}

bool FakeContainerServices::ReleaseDTMForSystemTag(std::wstring_view systemTag)
{
    m_calls.Record(L"ReleaseDTMForSystemTag", {systemTag});
    return agrees;
}

void FakeContainerServices::DeleteChild(std::wstring_view channelName, std::wstring_view systemTag)
{
    m_calls.Record(L"DeleteChild", {channelName, systemTag});
}

bool FakeContainerServices::LockDataSet()
{
    // The prefix keeps the frame's lock apart from FakePersistenceManager::LockDataSet, which
    // records into the same log without it.
    m_calls.Record(L"Frame.LockDataSet");
    return agrees;
}

bool FakeContainerServices::UnlockDataSet()
{
    m_calls.Record(L"Frame.UnlockDataSet");
    return agrees;
}

com::Ptr<IUnknown> FakeContainerServices::GetDTMForSystemTag(std::wstring_view systemTag)
{
    m_calls.Record(L"GetDTMForSystemTag", {systemTag});
    const auto found = dtms.find(systemTag);
    return found != dtms.end() ? found->second : nullptr;
}

std::wstring FakeContainerServices::UserDialog(std::wstring_view userMessage)
{
    // The text is kept here and not in the record, and is set first so that an `onCall` hook can
    // already read it.
    lastUserMessage = userMessage;
    m_calls.Record(L"UserDialog");
    return pressedButton.empty() ? L"" : L"<FDT><FDTUserMessage resultMessage='" + pressedButton + L"'/></FDT>";
}

std::wstring FakeContainerServices::CreateChild(std::wstring_view channelName, std::wstring_view deviceType)
{
    m_calls.Record(L"CreateChild", {channelName, deviceType});
    // The number follows the current size: with no children the first is "Child1", the next
    // "Child2". DeleteChild leaves the list as it is, so it frees no number.
    return children.emplace_back(L"Child" + ToString(children.size() + 1));
}

void FakeStatus::SetState(DTMState next, bool, std::wstring_view details)
{
    // The state is replaced before anything is recorded, and setting the same state again leaves
    // no record. A fresh fake is Configured, so SetState(Configured) on it records nothing.
    if (state.exchange(next) == next) {
        return;
    }
    if (details.empty()) {
        m_calls.Record(L"SetState", {GetDTMStateName(next)});
    } else {
        m_calls.Record(L"SetState", {GetDTMStateName(next), details});
    }
}

void FakeStatus::Hold(const std::function<void()>& work) const
{
    // Holds can nest, for instance when a callback of Store calls Describe. Only the call that
    // found `holding` false is the outer one, and only that one lets go and runs the waiting
    // changes.
    const bool outer = !holding.exchange(true);
    try {
        work();
    } catch (...) {
        // Puts the flag back as this call found it: false for the outer hold, still true for a
        // nested one. Changes that waited stay queued until an outer hold ends without an
        // exception.
        holding = !outer;
        throw;
    }
    if (outer) {
        holding = false;
        // The queue is emptied before its changes run, and `holding` is already false, so a change
        // that calls Change again runs at once and does not alter the list being walked.
        for (const std::function<void()>& change : std::exchange(m_waiting, {})) {
            change();
        }
    }
}

void FakeStatus::Change(const std::function<void()>& change)
{
    if (holding) {
        m_waiting.push_back(change);
    } else {
        change();
    }
}

void FakeStatus::Describe(const std::function<void(const DataSetStatus&, bool changed)>& describe) const
{
    // Both values are read inside the hold, so a change made through Change cannot fall between
    // them.
    Hold([&] { describe(GetDataSetStatus(), IsChangedSinceStored()); });
}

void FakeStatus::Store(const std::function<bool(bool keepUnread)>& write,
                       const std::function<void(const DataSetStatus& status)>& store)
{
    // Suppose Load was given validModified 0 but could not put the set in while the fake stood at
    // its Default state. If the state is still the same now and `write` returns true, `store`
    // receives validModified 0. If the state has moved on, `write` is still asked to keep the
    // unread set, but `store` receives the current status.
    Hold([&] {
        const DataSetStatus now = GetDataSetStatus();
        if (m_unread && now.state == DataSetState::AllDataLoaded) {
            m_unread.reset();
        }
        // `write` learns whether an unread set is still kept; by returning false it gives that set
        // up, and the state stored beside it as well.
        if (!write(m_unread.has_value())) {
            m_unread.reset();
        }
        if (m_unread && m_unread->held != now) {
            m_unread->stored.reset();
        }
        store(m_unread && m_unread->stored ? *m_unread->stored : now);
        // This is the current status even when `store` received the older one, so
        // IsChangedSinceStored answers false afterwards. An exception from `write` or `store`
        // skips it.
        stored = now;
    });
}

void FakeStatus::Load(const std::optional<DataSetStatus>& loaded, const std::function<bool()>& putIn)
{
    Hold([&] {
        if (putIn()) {
            // A set that came without a status keeps the one the fake has now.
            const DataSetStatus status = loaded.value_or(GetDataSetStatus());
            dataSetState = status.state;
            modifiedInDevice = status.modifiedInDevice;
            m_unread.reset();
        } else {
            // The fake's own state stays untouched. It is noted beside the loaded one so that the
            // next Store can tell whether it has changed since.
            m_unread = Unread{loaded, GetDataSetStatus()};
        }
        const DataSetStatus status = GetDataSetStatus();
        // Whether or not the set went in, the status after the load becomes the new baseline, so
        // the set counts as unchanged.
        stored = status;
        m_calls.Record(L"Load", {DataSetStateToString(status.state), ToString(status.modifiedInDevice)});
    });
}

void FakeStatus::OnDataSetStateChanged(const DataSetStatus& before, const DataSetStatus& now)
{
    // The hook is cleared before it runs, so a status change that it causes itself does not run it
    // again. Such a nested change is recorded ahead of this one.
    if (const std::function<void()> telling = std::exchange(whileTelling, nullptr)) {
        telling();
    }
    const auto text = [](const DataSetStatus& status) {
        return DataSetStateToString(status.state) + L" " + ToString(status.modifiedInDevice);
    };
    m_calls.Record(L"OnDataSetStateChanged", {text(before), text(now)});
}

void FakeStatus::NoteDeviceWritten()
{
    modifiedInDevice = true;
    m_calls.Record(L"NoteDeviceWritten");
}

void FakeStatus::NoteChangedByFrame()
{
    // Only the state changes; `modifiedInDevice` keeps its value.
    dataSetState = DataSetState::ValidModified;
    m_calls.Record(L"NoteChangedByFrame");
}

void FakeStatus::SetIsCommunicating(CommunicationActivity activity)
{
    // Every activity but ActivityEnded counts as communicating. The bool argument selects the
    // other overload, which does the recording.
    SetIsCommunicating(activity != CommunicationActivity::ActivityEnded);
}

void FakeStatus::SetIsCommunicating(bool communicating)
{
    m_calls.Record(L"SetIsCommunicating", {ToString(communicating)});
}

void FakeStatus::VerifyCondition(DTMCondition condition) const
{
    // A refusal surfaces as an exception and leaves no record.
    if (refused.contains(condition)) {
        throw CBaseException(L"FakeStatus::VerifyCondition", ErrorCode::RejectedByStateMachine);
    }
}

// Keeps id and object pairs in a vector, so that an item can be reached by its id or by its place
// in the order of adding.
class FakeChannelAdministration::Collection : public com::Object<com::Dual<IFdtChannelCollection, kFdtLibrary>> {
public:
    using Entry = std::pair<std::wstring, com::Ptr<IUnknown>>;

    STDMETHODIMP get_Item(VARIANT* key, IUnknown** channel) override
    {
        return com::Guard([&] {
            IUnknown*& result = com::Out(channel);
            const com::Variant value(*key);
            // Text is taken as an id, anything else as a number counted from 1, so 1 gives the
            // first entry. An unknown id yields the size of the vector and 0 yields -1, which
            // becomes a huge index; `at` throws for both.
            const auto index = value.Type() == VT_BSTR ? Find(value.ToText()) - entries.begin() : value.ToLong() - 1;
            // The copy is detached for the caller, while the entry keeps its own pointer.
            result = com::Ptr(entries.at(static_cast<std::size_t>(index)).second).Detach();
        });
    }

    STDMETHODIMP get_Count(long* count) override
    {
        return com::Guard([&] { com::Out(count) = static_cast<long>(entries.size()); });
    }

    STDMETHODIMP get__NewEnum(IUnknown**) override { return E_NOTIMPL; }

    std::vector<Entry>::iterator Find(std::wstring_view id) { return std::ranges::find(entries, id, &Entry::first); }

    std::vector<Entry> entries;
};

FakeChannelAdministration::FakeChannelAdministration(CallLog& calls)
    : m_calls(calls), m_collection(com::Make<Collection>())
{
}

// Defined here because Collection is complete only in this file, and destroying `m_collection`
// needs the complete type.
FakeChannelAdministration::~FakeChannelAdministration() = default;

void FakeChannelAdministration::AddChannel(std::wstring_view id, IFdtChannel* channel)
{
    const com::Ptr<IUnknown> object = channel;
    // A channel that can be configured learns its id before it enters the collection; others are
    // added as they are.
    if (const auto configuration = object.TryAs<IChannelConfiguration>()) {
        configuration->SetChannelId(com::Bstr(id).Get());
    }
    // An id that is already present has its object replaced in place, so the count and the order
    // stay the same.
    if (const auto earlier = m_collection->Find(id); earlier != m_collection->entries.end()) {
        earlier->second = object;
    } else {
        m_collection->entries.emplace_back(id, object);
    }
    m_calls.Record(L"AddChannel", {id});
}

com::Ptr<IFdtChannel> FakeChannelAdministration::CreateChannel(std::uint32_t, IChannelCommunicationHandler*,
                                                               CChannelCallbackBase*, std::uint32_t)
{
    return nullptr;
}

com::Ptr<IFdtChannelCollection> FakeChannelAdministration::GetChannelCollection()
{
    // The live collection is handed out, so its holder also sees channels that are added or
    // cleared later.
    return m_collection;
}

void FakeChannelAdministration::ClearChannels()
{
    m_collection->entries.clear();
    m_calls.Record(L"ClearChannels");
}

void FakeUIManager::NotifyAllControls(NotificationKind kind, std::wstring_view text)
{
    m_calls.Record(L"NotifyAllControls", {ToString(ToWire(kind)), text});
}

void FakeUIManager::NotifyControl(std::wstring_view progId, NotificationKind kind, std::wstring_view text)
{
    m_calls.Record(L"NotifyControl", {progId, ToString(ToWire(kind)), text});
}

bool FakeUIManager::RequestOpenControl(long functionId)
{
    m_calls.Record(L"RequestOpenControl", {ToString(functionId)});
    return opens;
}

void FakeRepository::SetItem(std::wstring_view key, const com::Variant& value)
{
    // Writing an equal value still marks the repository as modified; only ResetModified takes the
    // mark away.
    items.insert_or_assign(std::wstring(key), value);
    modified = true;
}

std::optional<com::Variant> FakeRepository::FindItem(std::wstring_view key) const
{
    const auto found = items.find(key);
    return found != items.end() ? std::optional(found->second) : std::nullopt;
}

bool FakePersistenceManager::LockDataSet()
{
    m_calls.Record(L"LockDataSet");
    // Only granted locks count. From 0, a grant gives 1, a refusal leaves it at 1 and an unlock
    // returns it to 0; a negative count means more unlocks than grants.
    locks += grantsLock ? 1 : 0;
    return grantsLock;
}

void FakePersistenceManager::UnlockDataSet()
{
    --locks;
    m_calls.Record(L"UnlockDataSet");
}

void FakePersistenceManager::DescribeDataSet(
    const std::function<void(const DataSetStatus&, bool unsaved)>& describe) const
{
    if (!m_set) {
        // Without a set there is no hold, and the status is a default one.
        return describe({}, dirty);
    }
    // The set's own `changed` flag is ignored in favour of `dirty`, which is read while the set is
    // held.
    m_set->Describe([&](const DataSetStatus& status, bool) { describe(status, dirty); });
}

bool FakePersistenceManager::Publish(bool signalSaveRequest, bool force)
{
    m_calls.Record(L"Publish", {ToString(signalSaveRequest), ToString(force)});
    return true;
}
