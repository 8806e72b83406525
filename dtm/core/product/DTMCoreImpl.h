#pragma once

#include "dtm/Profibus/access/DPV1AccessSynchron.h"
#include "dtm/Profibus/access/ProfibusPAUtilities.h"
#include "dtm/Profibus/gsd/GsdExtractor.h"
#include "dtm/core/base/DTMBase.h"
#include "dtm/core/persistence/StringObject.h"
#include "dtm/core/product/SharedBusInfo.h"
#include "dtm/core/worker/CommandRequest.h"
#include "dtm/core/worker/NotificationHold.h"
#include "dtm/core/worker/TransferList.h"
#include "dtm/core/worker/TransferOutcome.h"
#include "dtm/fdt/communication/CommunicationProvider.h"
#include "dtm/ports/ChannelCallbackBase.h"

#include <memory>

class CProfibusDeviceModel;
class CProfibusExportService;
class ICommunicationOptimizer;
class IUIService;

/// The DTM of the actuator. The frame and the user interfaces call it on the frame's thread; whatever needs the device
/// is queued there, and done by one worker thread.
///
/// It must be owned through a std::shared_ptr: the threads that no call waits for keep it alive.
class CDTMCoreImpl final : public CDTMBase,
                           public IStateObserver,
                           public CChannelCallbackBase,
                           public std::enable_shared_from_this<CDTMCoreImpl> {
public:
    CDTMCoreImpl();
    ~CDTMCoreImpl() override;

    bool Initialize(HMODULE module) override;
    /// This DTM never holds a reference to itself.
    bool InitializeWithSelf(HMODULE module, IDtm*) override { return Initialize(module); }

    // The bodies below answer E_FAIL after a failure, and so before the set-up and after Terminate.

    // IDtmOnlineParameter
    HRESULT _CancelAction(BSTR invokeId, VARIANT_BOOL* result);
    HRESULT _DownloadRequest(BSTR invokeId, BSTR parameterPath, VARIANT_BOOL* result);
    HRESULT _UploadRequest(BSTR invokeId, BSTR parameterPath, VARIANT_BOOL* result);

    // IParameterAccess
    HRESULT _GetLayoutDescription(BSTR progId, long viewType, BSTR* description);
    HRESULT _GetViewData(BSTR progId, long viewType, long viewId, BSTR* viewData);
    HRESULT _GetViewDataEx(long viewType, BSTR viewDescription, BSTR* viewData);
    HRESULT _GetParameterDescription(long viewType, ULONG parameterId, long* parameterType, BSTR* description);
    HRESULT _SetEngineeringValue(long viewType, ULONG parameterId, BSTR value, BSTR* message);
    HRESULT _ReadParameterFromDevice(long viewType, BSTR progId, ULONG parameterId, VARIANT_BOOL pushFront,
                                     VARIANT_BOOL* result);
    HRESULT _WriteParameterToDevice(long viewType, BSTR progId, ULONG parameterId, VARIANT_BOOL pushFront,
                                    VARIANT_BOOL* result);
    HRESULT _AbortReadRequests(BSTR progId, VARIANT_BOOL abortAll, VARIANT_BOOL* result);
    HRESULT _AbortWriteRequests(BSTR progId, VARIANT_BOOL abortAll, VARIANT_BOOL* result);
    HRESULT _ManageEditSession(long viewType, long sessionCmd, BSTR detail, VARIANT_BOOL* result);
    HRESULT _SetupMode(BSTR functionCall, long* viewType);
    HRESULT _GetViewLayout(BSTR progId, long viewType, long viewId, BSTR* viewLayout);

    // IUserInteraction, IMethodInteraction and IObserveUIAccess
    HRESULT _ShowDialog(int messageType, BSTR title, BSTR message);
    HRESULT _ShowDialogEx(int messageType, BSTR title, BSTR message, int messageButtons, int messageDefault,
                          int* result);
    HRESULT _StartMethod(BSTR progId, BSTR methodName, VARIANT_BOOL* result);
    HRESULT _CancelMethod(BSTR detail, VARIANT_BOOL* result);
    HRESULT _SetUserInput(BSTR detail, VARIANT_BOOL* result);
    HRESULT _GetObserveUIParams(BSTR* parameters);

    // IOrbanyteProfibusDPV0Access
    HRESULT _GetModuleConfiguration(BSTR* configuration);
    HRESULT _SetModuleConfiguration(BSTR configuration, VARIANT_BOOL* accepted);
    HRESULT _GetSlotLayoutDescription(BSTR configuration, BSTR* layout);

    // IDTMBaseCallback
    void Callback_SetLanguage(std::wstring_view languageId) override;
    bool Callback_IsDeviceTypeAccepted(const CDeviceType& deviceType) override;
    void Callback_FillInformationDocument(CDTMInformationDocument& document) override;
    GUID Callback_GetClassID() const override;
    void Callback_ConfigureLogger() override;
    void Callback_InitializeDeviceType(const CDeviceType& deviceType) override;
    std::wstring Callback_GetTag() const override { return m_tag.GetValue(); }
    bool Callback_SetCommunication() override;
    bool Callback_PrepareToReleaseCommunication(bool& signalsLater) override;
    bool Callback_ExecuteFunction(long functionId, std::wstring_view invokeId, bool& handled) override;
    void Callback_FillParameterDocument(CDTMParameterDocument& document) override;
    bool Callback_SetParameters(CDTMParameterDocument& document) override;
    IDataSetState* Callback_GetDataSet() override;
    void Callback_OnTransferBegun() override;
    bool Callback_IdentifyDevice() override;
    void Callback_OnLibraryNotification(LibraryNotification notification) override;
    void Callback_AdjustFunctions(const xml::Document& functions, OperationPhase phase) override;
    com::Variant Callback_GetItem(std::wstring_view name) override;
    bool Callback_SetItem(std::wstring_view name, const com::Variant& value) override;
    std::wstring Callback_GetDeviceIdentificationInformation(const CDeviceType& deviceType,
                                                             std::wstring_view protocolId) override;

    // IStateObserver and CChannelCallbackBase
    void OnStateChanged(DTMState previous, DTMState next, std::wstring_view details) override;
    bool AcceptChannelParameters(std::wstring_view channelId, std::wstring_view protocolId,
                                 std::wstring_view document) override;

private:
    enum class IdentityState { Unchecked, Confirmed, Rejected };
    /// A request at the front overtakes every request that waits at the back, but none at the front: these keep the
    /// order in which they were asked, for a device carries out writes one after the other.
    enum class Position { Front, Back };
    struct DialogItem;

    static constexpr std::uint32_t kDefaultMaxQueueItems = 20;

    /// The worker's, for good.
    void StopWork() override;

    // The frames of the bodies.
    HRESULT RunSatellite(const CLocation& method, const std::function<void()>& work) noexcept;
    HRESULT AnswerFlag(const CLocation& method, VARIANT_BOOL* result, const std::function<bool()>& work) noexcept;
    HRESULT AnswerText(const CLocation& method, BSTR* result, const std::function<std::wstring()>& work) noexcept;

    std::wstring GetDtmDirectory() const { return m_moduleDirectory; }
    std::wstring GetDeviceIconPath() const;
    /// Throws before the set-up.
    CProfibusDeviceModel& Model() const;
    IUIService& UIService() const;
    ICommunicationOptimizer* Optimizer() const;
    /// Throws before the set-up.
    COnlineSetOwner& OnlineSet() const;
    /// Null before the set-up, and when the device model has none.
    CProfibusExportService* FindExportService() const;
    CProfibusExportService& ExportService() const;
    void Notify(NotificationKind kind, std::wstring_view text = {});
    /// Where the next connection goes, if anywhere.
    void TargetSlave(const CMasterSlaveBusInfo& bus);

    // The set-up, and the module configuration.
    class CUndoList;
    void RegisterFunctions(CUndoList& undo);
    void InitializeGsd();
    void RegisterPersistenceItems(CUndoList& undo);
    void ArmStateTriggers(CUndoList& undo);
    void OnLeftRunning();
    void NotifyCommunicationChange(CommunicationChange change);
    void RestoreModuleConfiguration(const std::wstring& configuration);
    void RefreshModuleConfiguration();
    void MendStoredTag();
    void TellOfAMissingBusAddress();
    void TellOfUnusableModules();
    /// What a stored data set held that could not be taken as it was, to the log and to the frame.
    void ReportStoredData(const CLocation& location, const std::wstring& message);
    bool ApplyModuleConfiguration(const std::wstring& configuration);

    // The items.
    bool ShowHelp(const com::Variant& contextId) const;
    bool ShowDialogItem(const DialogItem& item, std::wstring_view text);

    // The worker's queue.
    void StartWorker();
    /// False when the worker does not run or is stopping.
    bool PushCommandRequest(CommandRequest request, Position position);
    void ExecuteCommandRequest(CommandRequest& request);
    void FlushQueue();
    /// Each online write among them is dropped.
    std::size_t RemoveRequests(const std::function<bool(const CommandRequest&)>& matches);
    void RemoveSessionCommands(const CManageEditSessionPredicate& matches);
    /// For an online write that ends unsent: the device was not sent what the user entered. The view that asked hears
    /// of it unless the write had gone out.
    void DropWrite(const CommandRequest& request);
    void ClearPendingReads();
    void ShutdownThread();
    void StopWorkerForGood();
    /// Whether this call comes from the frame while it answers a call of the worker, which waits for that answer, or
    /// while it hears of a change of the connection that comes before the answer that the worker waits for.
    bool WorkerWaitsForUs();
    /// For a request that the worker would have to serve: true, and the frame is told why, when the worker waits for
    /// this call's end.
    bool RefusedWhileTheWorkerWaitsForUs();
    /// Whether the frame has handed over a channel, and has not begun to take it back.
    bool CanCommunicate();

    // Edit sessions, on the frame's thread.
    static bool IsOnlineView(ViewType view);
    /// `own` for a read that the DTM makes of its own accord.
    bool ManageEditSession(ViewType view, SessionCommand command, std::wstring_view detail, bool own = false);
    /// False for a write that was refused.
    bool QueueSessionCommand(CommandRequest request);
    void QueueSessionStart(CommandRequest request);
    /// Takes note that the value is wanted. False when a read that is already queued will bring it.
    bool RegisterRead(const CommandRequest& request, ParameterId id);
    bool QueueRead(CommandRequest request, ParameterId id, Position position);
    bool QueueWrite(CommandRequest request, ParameterId id, Position position);
    bool ReadParameterFromDevice(CommandRequest request, ParameterId id, Position position);
    void InvalidateBlockOf(ParameterId id);
    HRESULT AbortRequests(const CLocation& method, SessionCommand command, BSTR progId, VARIANT_BOOL abortAll,
                          VARIANT_BOOL* result);
    void CancelConsistencyUpload();
    void ApplyOfflineEditSession(ViewType view);
    void DiscardEditSession(ViewType view);

    // Edit sessions, on the worker.
    void HandleManageEditSession(const CommandRequest& request);
    void ExecuteManageEditSessionFromOnlineView(const CommandRequest& request);
    void RegisterUserDocumentation(std::wstring_view document);
    /// False when the value was not moved.
    bool ExchangeParameter(const CommandRequest& request);
    void ReportCommunicationError();
    /// Tells the views of a change in the device that they have not read, and drops the online writes that they ask
    /// for until they have all heard of it: those they ask for on what they read before.
    void NotifyOfChangedDevice(NotificationKind kind, std::wstring_view text);
    void PrepareDeviceSession();
    /// Runs an exchange with the device that the last identity check confirmed, and returns its answer. What it reads
    /// on a connection that it makes on its way is of a device that nobody has checked: no view hears of it, and the
    /// check that must follow forgets it.
    bool ExchangeWithCheckedDevice(const std::function<bool()>& exchange);

    // Transfers, the identity check and methods.
    bool QueueTransfer(CTransferList& transfers, const CommandRequest& request, Position position,
                       NotificationKind status);
    void ExecuteUpload(const std::wstring& invokeId);
    void ExecuteDownload(const std::wstring& invokeId);
    /// How the views hear of each status of a transfer: of a download as of a changed device, however it ends.
    using StatusTeller = std::function<void(std::wstring_view status)>;
    /// A failure is logged at the location of the transfer's routine, and the views hear of it through `tellViews`.
    TransferOutcome PerformTransfer(const CLocation& routine, CTransferList& transfers, const std::wstring& invokeId,
                                    std::optional<CDataSetLock>& lock, CTransferService& service,
                                    const StatusTeller& tellViews, const std::function<bool(bool&)>& perform);
    void ExecuteIdentify(const std::wstring& invokeId);
    /// The one check of the device, whoever runs it: a session, the function, a transfer. It forgets what the online
    /// set knew, lets no view hear what the device told until it is confirmed, and forgets that again and lets the
    /// device go when it is refused. A caller that words a refusal itself shows no dialog for it.
    bool CheckDeviceIdentity(bool showSuccess, bool showRefusal = true);
    /// The verdict of the last identity check while the online set knows the device that it was given for: a
    /// connection made since, by whatever exchange, reaches a device that nobody has checked.
    IdentityState Identity() const;
    void ForgetIdentityUnlessConnected();
    void CloseConnection();
    /// Where the frame has moved the DTM to another station since, the connection that stands reaches the old one and
    /// is ended: at the start of each request, and for a transfer once it has begun, from when on the address stays.
    void EndConnectionToMovedSlave();
    void ExecuteMethod(const std::wstring& name, const std::wstring& progId);

    std::wstring m_moduleDirectory;

    // The items of the data set.
    CStringObject m_tag;
    CSharedBusInfo m_busInfo;
    CStringObject m_moduleConfiguration;

    CCommunicationProvider m_communicationProvider;
    CDPV1AccessSynchron m_dpv1Access;
    CProfibusPAUtilities m_paUtilities;
    CGsdExtractor m_gsdExtractor;
    CNotificationHold m_identityNotifications;
    // After all that its services use. Made anew where a set-up is undone.
    std::unique_ptr<CProfibusDeviceModel> m_deviceModel;
    std::atomic<bool> m_isSetUp = false;
    std::atomic<bool> m_terminating = false;
    std::atomic<bool> m_communicationReady = true;
    std::atomic<IdentityState> m_identityState = IdentityState::Unchecked;
    /// The online set's device (COnlineSetOwner::Device) that m_identityState was given for.
    std::atomic<std::uint64_t> m_identifiedDevice = 0;
    /// A session start or a read is queued, and the worker has not yet prepared the session.
    std::atomic<bool> m_sessionPreparationPending = false;
    /// The user interfaces want to hear when the DTM next goes online.
    std::atomic<bool> m_readOnOnlinePending = false;
    /// The frame has given the DTM another bus address: a connection that stands reaches the station at the old one,
    /// and the worker ends it (EndConnectionToMovedSlave).
    std::atomic<bool> m_slaveMoved = false;
    /// The COM logical thread of the worker, which also names the frame's thread while that serves the worker's call.
    GUID m_workerLogicalThread{};
    Threading::CCriticalSection m_workerLogicalThreadLock;
    CTransferList m_uploads;
    CTransferList m_downloads;
    /// Alive while the latest communication error or end of a download is on its way to the user interfaces.
    std::weak_ptr<const void> m_unheardChange;
    /// Over that, and over the push of a write and the drop of the queued writes that go with it.
    Threading::CCriticalSection m_writeAdmissionLock;

    // For the frame's thread alone.
    std::uint32_t m_maxQueueItems = kDefaultMaxQueueItems;
    std::wstring m_dialogTitle;
    bool m_communicationErrorDialogOpen = false;
    std::uint8_t m_actuatorType = 0;

    Threading::CWorkerQueue<CDTMCoreImpl, CommandRequest> m_workerQueue;
};
