#pragma once

#include "dtm/core/persistence/InternalPersistenceAdapter.h"
#include "dtm/core/persistence/PersistenceManager.h"
#include "dtm/core/services/CommunicationIndicator.h"
#include "dtm/core/services/FrameLink.h"
#include "dtm/core/services/IDTMBaseCustomization.h"
#include "dtm/core/services/LinkedDTMList.h"
#include "dtm/core/services/UserInfo.h"
#include "dtm/core/state/DTMStateMachine.h"
#include "dtm/core/state/OnlineStateObserver.h"
#include "dtm/core/ui/UIManager.h"
#include "dtm/ports/IContainerServices.h"
#include "dtm/ports/IDTMBaseCallback.h"
#include "dtm/ports/IDTMNotification.h"
#include "dtm/ports/IDTMStatus.h"
#include "dtm/ports/IFdtInterfaceAccess.h"

#include <array>
#include <atomic>
#include <memory>
#include <string>
#include <vector>

class CDTMParameterDocumentImpl;
class CFdtVersionExtenderBase;
class CFunctionManagerImpl;
class CMessageDecoupler;
class IDTMHost;

/// The framework services of one DTM: all that it knows about its place in the frame, and all its calls to the frame.
///
/// It is initialised, terminated and destroyed on the frame's thread; the four service interfaces are for any thread.
/// After Terminate every member can still be called and answers as if there were no frame, so an owner that is
/// released in the middle of a call can keep the object until that call has returned.
class CDTMBaseImpl final : public IDTMNotification,
                           public IContainerServices,
                           public IFdtInterfaceAccess,
                           public IDTMStatus {
public:
    CDTMBaseImpl();
    ~CDTMBaseImpl() override;

    /// The host outlives this object, and already hands out its services. Terminate must follow even a failure.
    void Initialize(IDTMHost& host, IDTMBaseCustomization& customization, HMODULE module,
                    CMessageDecoupler* decoupler = nullptr);
    /// Cuts the link to the frame for good, and gives the frame back in the same step the data set's lock, if the DTM
    /// holds it, and the DTMs that it has borrowed: from here on nothing reaches the frame, and nothing of the frame's
    /// is left with the DTM. Terminate does this first. `farewell` gets the frame's own container after that: it is for
    /// the confirmation of a release, the one call that goes to the frame after the cut.
    void LetGoOfFrame(const std::function<void(const com::Ptr<IFdtContainer>&)>& farewell = {});
    /// It pumps messages while a notification is still being delivered.
    void Terminate();
    /// True between Initialize and Terminate.
    bool IsInitialized() const { return m_initialized; }

    // What the FDT calls hand over.
    void SetSystemTag(std::wstring_view systemTag);
    /// The frame then hears of the errors that came before, such as those of loading the data set.
    void SetFrameContainer(IFdtContainer* container);
    void SetCommunicationInterface(IFdtCommunication* communication);
    void SetDeviceType(const CDeviceType& deviceType);
    void SetUserInfo(std::wstring_view userInfo);
    void SetLanguageId(std::wstring_view languageId);
    void SetFdtVersion(FdtVersion version);
    void SetInformationDocument(std::wstring_view document);
    std::wstring GetInformationDocument() const;
    std::wstring GetXmlSchemaPath() const;

    void RegisterLibraryNotification(LibraryNotification notification, bool enabled);
    bool IsLibraryNotificationRegistered(LibraryNotification notification) const;
    /// Tells the product if it has registered for the notification, and answers whether it has.
    bool NotifyLibrary(LibraryNotification notification);

    // The channels, for the frame's thread.
    void AddChannel(std::wstring_view name, IUnknown* channel);
    /// Throws when no channel has the name.
    com::Ptr<IUnknown> FindChannelByName(std::wstring_view name) const;
    com::Ptr<IFdtChannelCollection> GetChannelCollection() const;
    void ResetChannelCollection();

    CUIManager& GetUIManager() { return m_uiManager; }
    CFunctionManagerImpl& GetFunctionManager() { return *m_functionManager; }
    CDTMParameterDocumentImpl& GetParameterDocument() { return *m_parameterDocument; }
    CDTMStateMachine& GetStateMachine() { return m_stateMachine; }
    CPersistenceManager& GetPersistenceManager() { return m_persistenceManager; }
    CDeviceType& GetDeviceType() { return *m_deviceType; }
    CUserInfo& GetUserInfo() { return m_userInfo; }
    CLinkedDTMList& GetLinkedDTMList() { return m_linkedDTMs; }
    /// Null before Initialize.
    CFdtVersionExtenderBase* GetVersionExtender() { return m_versionExtender.get(); }

    // IDTMNotification. Once the frame has an event, the call no longer touches this object: the frame may release
    // the DTM in answer to it.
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
    // These three go on to notify the explorer view.
    void NotifyExplorer1(std::wstring_view first, std::wstring_view second) override;
    void NotifyExplorer2(std::wstring_view first, std::wstring_view second) override;
    void NotifyExplorer3(std::wstring_view first, std::wstring_view second) override;

    // IContainerServices
    bool OpenActiveXRequest(std::wstring_view functionCall) override;
    bool CloseActiveXRequest(std::wstring_view invokeId, bool decouple) override;
    std::function<bool()> PrepareCloseActiveXRequest(std::wstring_view invokeId) override;
    bool LockDataSet() override;
    bool UnlockDataSet() override;
    com::Ptr<IUnknown> GetDTMForSystemTag(std::wstring_view systemTag) override;
    bool ReleaseDTMForSystemTag(std::wstring_view systemTag) override;
    bool IsProtocolRequired(std::wstring_view systemTag, std::wstring_view protocolId) override;
    std::vector<std::wstring> GetLinkedDTMs(std::wstring_view systemTag, std::wstring_view channelPath) override;
    std::wstring UserDialog(std::wstring_view userMessage) override;
    std::vector<std::wstring> GetChildren(std::wstring_view channelName) override;
    void DeleteChild(std::wstring_view channelName, std::wstring_view systemTag) override;
    std::wstring CreateChild(std::wstring_view channelName, std::wstring_view deviceType) override;

    // IFdtInterfaceAccess
    com::Ptr<IFdtCommunication> GetParentCommunication() override;
    com::Ptr<IFdtContainer> GetFdtContainer() override;
    com::Ptr<IDtmEvents> GetDtmEvents() override;
    com::Ptr<IDtmEvents2> GetDtmEvents2() override;
    com::Ptr<IDtmScanEvents> GetScanEvents() override;
    com::Ptr<IDtmAuditTrailEvents> GetAuditTrailEvents() override;

    // IDTMStatus
    void SetState(DTMState next, bool force = false, std::wstring_view details = {}) override;
    void SetIsCommunicating(CommunicationActivity activity) override;
    void SetIsCommunicating(bool communicating) override;
    DTMState GetState() const override { return m_stateMachine.GetState(); }
    DataSetStatus GetDataSetStatus() const override;
    void VerifyCondition(DTMOutgoingCondition condition) const override;
    void VerifyCondition(DTMCondition condition) const override;
    bool IsBusy() const override { return m_busy; }
    void SetBusy(bool busy) override { m_busy = busy; }
    std::wstring GetTag() const override;
    std::wstring GetSystemTag() const override;
    std::wstring GetVersionInfo() const override;
    bool IsPrivateDialogEnabled() const override { return m_privateDialogEnabled; }
    void CanOpenPrivateDialog(bool enabled) override;
    FdtVersion GetFdtVersion() const override;
    std::wstring GetAuxiliaryText() const override;
    void SetAuxiliaryText(std::wstring_view text) override;
    void OnDataSetStateChanged(const DataSetStatus& before, const DataSetStatus& now) override;
    std::wstring GetLanguageId() const override;

private:
    static constexpr std::size_t kLibraryNotificationCount =
        static_cast<std::size_t>(LibraryNotification::AuxiliaryTextChanged) + 1;

    /// The frame's topology, and the place of one of our channels in it.
    struct ChannelInTopology;
    struct DataSetRequest;

    void SelfRegistration(HMODULE module) const;

    template <class Events, class Call>
    bool RaiseEvent(const CLocation& location, std::wstring_view event, Call call) const;
    template <class Method>
    void NotifyExplorer(const CLocation& location, Method method, std::wstring_view first, std::wstring_view second);
    /// False when the data set could not be made the device's; the frame has then heard why.
    bool CompleteTransfer(const CLocation& location);

    /// Gives the frame back the data set's lock, if the DTM holds it, and the DTMs that it has borrowed.
    void GiveBack(const com::Ptr<IFdtContainer>& container);
    bool UnlockDataSet(const com::Ptr<IFdtContainer>& container) const;
    bool ReleaseDTMForSystemTag(std::wstring_view systemTag, const com::Ptr<IFdtContainer>& container);
    bool AskContainer(const DataSetRequest& request, const com::Ptr<IFdtContainer>& container) const;
    ChannelInTopology LocateChannel(std::wstring_view channelName) const;

    /// A failure is passed on at the location of the caller: a SetIsCommunicating.
    template <class... Change>
    void ChangeCommunicating(const CLocation& location, Change... change);
    /// Tells the user interfaces one value of the DTMInfo document that has changed.
    void Announce(std::wstring_view attribute, std::wstring_view value);
    static std::wstring DtmInfoText(std::wstring_view attribute, std::wstring_view value);
    /// Tells the user interfaces whether a lent lock is open.
    void TellLoans();
    [[noreturn]] void Reject(const CLocation& location, std::wstring_view call) const;
    std::wstring Read(const std::wstring& text) const;
    void Write(std::wstring& text, std::wstring_view value);

    /// DTMs that were borrowed from the frame and not yet given back, by all instances of the process together.
    static inline std::atomic<int> SystemTagDTMBalance = 0;

    IDTMBaseCallback* m_callback = nullptr;
    std::atomic<CMessageDecoupler*> m_decoupler = nullptr;
    const std::shared_ptr<CFrameLink> m_frame;
    std::atomic<bool> m_initialized = false;
    std::array<std::atomic<bool>, kLibraryNotificationCount> m_libraryNotifications{};

    std::atomic<bool> m_privateDialogEnabled = false;
    std::atomic<bool> m_busy = false;

    /// Guards the members of this paragraph, and is never held across a call.
    Threading::CCriticalSection m_lock;
    CCommunicationIndicator m_communication;
    std::wstring m_systemTag;
    std::wstring m_schemaPath;
    std::wstring m_languageId;
    std::wstring m_auxiliaryText;
    /// The error messages raised before the frame gave its container, which could not reach it yet.
    std::vector<std::wstring> m_heldErrors;
    /// The system tags of the DTMs borrowed from the frame and not yet given back, once for each loan.
    std::vector<std::wstring> m_borrowed;
    bool m_containerGiven = false;
    /// Shared: every instance describes itself alike, and the document is long.
    std::shared_ptr<const std::wstring> m_informationDocument;

    CDTMStateMachine m_stateMachine;
    COnlineStateObserver m_onlineStateObserver;
    CUserInfo m_userInfo;
    CLinkedDTMListImpl m_linkedDTMs;
    CInternalPersistenceAdapter m_persistenceAdapter;
    CPersistenceManager m_persistenceManager;
    const std::unique_ptr<CDeviceType> m_deviceType;
    const std::unique_ptr<CDTMParameterDocumentImpl> m_parameterDocument;
    const std::unique_ptr<CFunctionManagerImpl> m_functionManager;
    std::unique_ptr<CFdtVersionExtenderBase> m_versionExtender;
    com::Ptr<IFdtChannelCollection> m_channels;
    // Last, so that its thread has ended before anything else goes.
    CUIManager m_uiManager;
};
