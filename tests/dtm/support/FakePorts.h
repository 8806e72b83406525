#pragma once

#include "dtm/ports/IChannelAdministration.h"
#include "dtm/ports/IContainerServices.h"
#include "dtm/ports/IDTMNotification.h"
#include "dtm/ports/IDTMStatus.h"
#include "dtm/ports/IDataSetState.h"
#include "dtm/ports/IFdtInterfaceAccess.h"
#include "dtm/ports/IPersistenceManager.h"
#include "dtm/ports/IRepository.h"
#include "dtm/ports/IUIManager.h"
#include "dtm/ports/IUserInfo.h"
#include "interfaces/Fdt.h"
#include "tests/dtm/support/CallLog.h"

#include <atomic>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <vector>

// One fake for each port. Commands are recorded under their own name, with flags as 1 and 0 and enumerations as
// their names; queries are answered from the public fields and leave no record.

/// Records the events.
class FakeNotification : public IDTMNotification {
public:
    explicit FakeNotification(CallLog& calls) : m_calls(calls) {}

    void SignalParameterChanged() override;
    bool SignalSaveRequest() override;
    void SignalFunctionChanged() override;
    void SignalFunctionFinished(std::wstring_view invokeId, bool success) override;
    void SingalApplicationClosed(std::wstring_view invokeId) override;
    void SignalPreparedToRelease() override;
    void SignalScanResponse(std::wstring_view invokeId, std::wstring_view response) override;
    void SignalError(std::wstring_view message) override;
    void SignalOnlineStateChanged(bool online) override;
    void SignalPreparedToReleaseCommunication() override;
    void SignalProgress(std::wstring_view title, std::int16_t percent, bool show) override;
    bool SignalUploadFinished(std::wstring_view invokeId, bool success) override;
    bool SignalDownloadFinished(std::wstring_view invokeId, bool success) override;
    void SignalPrint(long functionId, bool checkPrintable) override;
    bool SignalAuditTrailTransaction(bool start) override;
    void SignalAuditTrailEvent(std::wstring_view document) override;
    void NotifyExplorer1(std::wstring_view first, std::wstring_view second) override;
    void NotifyExplorer2(std::wstring_view first, std::wstring_view second) override;
    void NotifyExplorer3(std::wstring_view first, std::wstring_view second) override;

private:
    CallLog& m_calls;
};

/// A frame that agrees to everything unless told otherwise. Its lock is recorded as "Frame.LockDataSet()" and
/// "Frame.UnlockDataSet()", and a dialog as "UserDialog()".
class FakeContainerServices : public IContainerServices {
public:
    explicit FakeContainerServices(CallLog& calls) : m_calls(calls) {}

    bool OpenActiveXRequest(std::wstring_view functionCall) override;
    bool CloseActiveXRequest(std::wstring_view invokeId, bool decouple) override;
    std::function<bool()> PrepareCloseActiveXRequest(std::wstring_view invokeId) override;
    bool LockDataSet() override;
    bool UnlockDataSet() override;
    com::Ptr<IUnknown> GetDTMForSystemTag(std::wstring_view systemTag) override;
    bool ReleaseDTMForSystemTag(std::wstring_view systemTag) override;
    bool IsProtocolRequired(std::wstring_view, std::wstring_view) override { return agrees; }
    std::vector<std::wstring> GetLinkedDTMs(std::wstring_view, std::wstring_view) override { return children; }
    std::wstring UserDialog(std::wstring_view userMessage) override;
    com::Ptr<IFdtContainer> GetFdtContainer() override { return container; }
    std::vector<std::wstring> GetChildren(std::wstring_view) override { return children; }
    void DeleteChild(std::wstring_view channelName, std::wstring_view systemTag) override;
    std::wstring CreateChild(std::wstring_view channelName, std::wstring_view deviceType) override;

    bool agrees = true;
    /// The button that the user presses; empty for a frame without dialogs.
    std::wstring pressedButton = L"buttonOk";
    std::wstring lastUserMessage;
    std::map<std::wstring, com::Ptr<IUnknown>, std::less<>> dtms;
    std::vector<std::wstring> children;
    com::Ptr<IFdtContainer> container;

private:
    CallLog& m_calls;
};

/// Takes every state, and refuses only the calls listed in `refused`. It stands in for the owner of the offline set
/// too, which only records what it is told.
class FakeStatus : public IDTMStatus, public IDataSetState {
public:
    explicit FakeStatus(CallLog& calls) : m_calls(calls) {}

    /// Recorded as "SetState(Online)", or with the details as a second argument.
    void SetState(DTMState next, bool force = false, std::wstring_view details = {}) override;
    void SetIsCommunicating(CommunicationActivity activity) override;
    void SetIsCommunicating(bool communicating) override;
    DTMState GetState() const override { return state; }
    DataSetStatus GetDataSetStatus() const override { return {dataSetState, modifiedInDevice}; }
    void VerifyCondition(DTMOutgoingCondition) const override {}
    void VerifyCondition(DTMCondition condition) const override;
    bool IsBusy() const override { return busy; }
    void SetBusy(bool value) override { busy = value; }
    std::wstring GetTag() const override { return tag; }
    std::wstring GetSystemTag() const override { return systemTag; }
    std::wstring GetVersionInfo() const override { return {}; }
    bool IsPrivateDialogEnabled() const override { return privateDialogs; }
    void CanOpenPrivateDialog(bool enabled) override { privateDialogs = enabled; }
    FdtVersion GetFdtVersion() const override { return fdtVersion; }
    std::wstring GetAuxiliaryText() const override { return auxiliaryText; }
    void SetAuxiliaryText(std::wstring_view text) override { auxiliaryText = text; }
    void Describe(const std::function<void(const DataSetStatus&, bool changed)>& describe) const override;
    /// The state is set from outside, so its changes are judged here: what the project stored beside a set that could
    /// not be put in goes once the state differs from the one of the load, and the set too once it is `allDataLoaded`.
    void Store(const std::function<bool(bool keepUnread)>& write,
               const std::function<void(const DataSetStatus& status)>& store) override;
    bool IsStateChangedSinceStored() const override { return stored != GetDataSetStatus(); }
    bool IsChangedSinceStored() const override { return IsStateChangedSinceStored(); }
    void Load(const std::optional<DataSetStatus>& loaded, const std::function<bool()>& putIn) override;
    /// Recorded as "OnDataSetStateChanged(allDataLoaded 0, validModified 1)", after `whileTelling` has run.
    void OnDataSetStateChanged(const DataSetStatus& before, const DataSetStatus& now) override;
    void NoteDeviceWritten() override;
    void NoteChangedByFrame() override;
    std::wstring GetLanguageId() const override { return languageId; }

    std::atomic<DTMState> state = DTMState::Configured;
    std::atomic<DataSetState> dataSetState = DataSetState::Default;
    std::atomic<bool> modifiedInDevice = false;
    /// What Store handed out last.
    std::optional<DataSetStatus> stored;
    /// Runs `change` at once or, while Describe, Store or Load holds the set still, once it lets go, as the owner's
    /// lock makes a change of another thread wait.
    void Change(const std::function<void()>& change);

    /// While Describe, Store or Load holds the set still.
    mutable std::atomic<bool> holding = false;
    /// Runs once, as the next status is being told: the views have not heard of it yet.
    std::function<void()> whileTelling;
    std::set<DTMCondition> refused;
    FdtVersion fdtVersion = FdtVersion::Fdt12;
    bool busy = false;
    bool privateDialogs = false;
    std::wstring tag = L"FV-101";
    std::wstring systemTag = L"ST1";
    std::wstring languageId = L"1033";
    std::wstring auxiliaryText;

private:
    /// Runs `work` holding the set still, and then the changes that waited for it.
    void Hold(const std::function<void()>& work) const;

    CallLog& m_calls;
    mutable std::vector<std::function<void()>> m_waiting;
    /// A loaded set that could not be put in: the state that the project stored beside it, and the one of the load.
    struct Unread {
        std::optional<DataSetStatus> stored;
        DataSetStatus held;
    };
    std::optional<Unread> m_unread;
};

/// Hands out the test's own objects as they are, on whichever thread asks.
class FakeInterfaceAccess : public IFdtInterfaceAccess {
public:
    com::Ptr<IFdtCommunication> GetParentCommunication() override { return parent; }
    com::Ptr<IFdtContainer> GetFdtContainer() override { return frame.TryAs<IFdtContainer>(); }
    com::Ptr<IDtmEvents> GetDtmEvents() override { return frame.TryAs<IDtmEvents>(); }
    com::Ptr<IDtmEvents2> GetDtmEvents2() override { return frame.TryAs<IDtmEvents2>(); }
    com::Ptr<IDtmScanEvents> GetScanEvents() override { return frame.TryAs<IDtmScanEvents>(); }
    com::Ptr<IDtmAuditTrailEvents> GetAuditTrailEvents() override { return frame.TryAs<IDtmAuditTrailEvents>(); }

    com::Ptr<IFdtCommunication> parent;
    com::Ptr<IUnknown> frame;
};

/// A channel collection in the order of adding, which needs no registered server. It creates no channels.
class FakeChannelAdministration : public IChannelAdministration {
public:
    explicit FakeChannelAdministration(CallLog& calls);
    ~FakeChannelAdministration() override;

    void AddChannel(std::wstring_view id, IFdtChannel* channel) override;
    com::Ptr<IFdtChannel> CreateChannel(std::uint32_t, IChannelCommunicationHandler*, CChannelCallbackBase*,
                                        std::uint32_t) override;
    com::Ptr<IFdtChannelCollection> GetChannelCollection() override;
    void ClearChannels() override;

private:
    class Collection;

    CallLog& m_calls;
    com::Ptr<Collection> m_collection;
};

/// Records notifications with their kind as a number: "NotifyAllControls(100, 42)".
class FakeUIManager : public IUIManager {
public:
    explicit FakeUIManager(CallLog& calls) : m_calls(calls) {}

    void NotifyAllControls(NotificationKind kind, std::wstring_view text) override;
    void NotifyControl(std::wstring_view progId, NotificationKind kind, std::wstring_view text) override;
    bool IsControlRegistered(std::wstring_view progId, long) const override { return openControls.contains(progId); }
    bool RequestOpenControl(long functionId) override;

    std::set<std::wstring, std::less<>> openControls;
    bool opens = true;

private:
    CallLog& m_calls;
};

/// A repository in memory.
class FakeRepository : public IRepository {
public:
    void SetItem(std::wstring_view key, const com::Variant& value) override;
    std::optional<com::Variant> FindItem(std::wstring_view key) const override;
    bool IsModified() const override { return modified; }
    void ResetModified() override { modified = false; }

    std::map<std::wstring, com::Variant, std::less<>> items;
    bool modified = false;
};

/// Counts the locks and records "Publish(1, 0)", but builds no image.
class FakePersistenceManager : public IPersistenceManager {
public:
    /// The data set's state is the one that `set` describes, if one is given.
    explicit FakePersistenceManager(CallLog& calls, const IDataSetState* set = nullptr) : m_calls(calls), m_set(set) {}

    void RegisterPersistenceItem(IPersistence& item) override { items.push_back(&item); }
    IRepository& GetRepository() override { return repository; }
    bool LockDataSet() override;
    void UnlockDataSet() override;
    bool Publish(bool signalSaveRequest, bool force) override;
    bool IsDirty() const override { return dirty; }
    /// Unsaved as IsDirty answers, in the hold of `set`.
    void DescribeDataSet(const std::function<void(const DataSetStatus&, bool unsaved)>& describe) const override;

    FakeRepository repository;
    std::vector<IPersistence*> items;
    bool grantsLock = true;
    std::atomic<int> locks = 0;
    std::atomic<bool> dirty = false;

private:
    CallLog& m_calls;
    const IDataSetState* m_set;
};

/// A user with the rights that the test gives.
class FakeUserInfo : public IUserInfo {
public:
    UserLevel GetUserLevel() const override { return level; }
    bool IsAdministrator() const override { return administrator; }
    bool IsOEMService() const override { return oemService; }

    UserLevel level = UserLevel::PlanningEngineer;
    bool administrator = false;
    bool oemService = false;
};
