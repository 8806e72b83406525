#pragma once

#include "dtm/core/services/DTMBaseImpl.h"
#include "dtm/foundation/errors/ErrorCode.h"
#include "dtm/foundation/errors/Location.h"
#include "dtm/foundation/threading/MessageDecoupler.h"
#include "dtm/foundation/xml/XMLLoader.h"
#include "dtm/ports/IChannelAdministration.h"
#include "dtm/ports/IDTMHost.h"

#include <functional>
#include <optional>

class CXMLTagFilterBase;
struct IDtm;

/// What every DTM has in common: the bodies of the FDT methods, and the hooks by which a product fills them.
///
/// The bodies, whose names begin with an underscore, run on the frame's thread and let no exception out. After
/// Terminate, one that needs the framework services gives its ordinary failure answer.
class CDTMBase : public IDTMHost,
                 public IDTMBaseCallback,
                 public IChannelAdministration,
                 public IDecoupledMessages,
                 public IDTMBaseCustomization {
public:
    /// The loader's schemas, those of the frame, check the documents that the frame gets.
    explicit CDTMBase(CXMLLoader& schemas = GetXMLLoader());
    ~CDTMBase() override;

    /// The end of a prepared release is reported from a thread of its own. Terminate must follow even a failure.
    virtual bool Initialize(HMODULE module);
    /// The same, but the end is reported from a hidden window, until which the DTM keeps `self` alive. Without
    /// `self` it is reported inside the frame's call.
    virtual bool InitializeWithSelf(HMODULE module, IDtm* self);
    /// Cuts the link to the frame before anything else, and then stops the product's work. A second call does
    /// nothing. It pumps messages.
    void Terminate();
    virtual void SetFdtVersion(FdtVersion version);

    // IDtm
    HRESULT _Environment(BSTR systemTag, IFdtContainer* container, VARIANT_BOOL* result);
    HRESULT _InitNew(BSTR deviceType, VARIANT_BOOL* result);
    HRESULT _Config(BSTR userInfo, VARIANT_BOOL* result);
    HRESULT _SetCommunication(IFdtCommunication* communication, VARIANT_BOOL* result);
    HRESULT _PrepareToRelease(VARIANT_BOOL* result);
    HRESULT _PrepareToReleaseCommunication(VARIANT_BOOL* result);
    HRESULT _ReleaseCommunication(VARIANT_BOOL* result);
    HRESULT _PrepareToDelete(VARIANT_BOOL* result);
    HRESULT _SetLanguage(long languageId, VARIANT_BOOL* result);
    HRESULT _GetFunctions(BSTR operationState, BSTR* functions);
    HRESULT _InvokeFunctionRequest(BSTR invokeId, BSTR functionCall, VARIANT_BOOL* result);
    HRESULT _PrivateDialogEnabled(VARIANT_BOOL enabled, VARIANT_BOOL* result);

    // IPersistStreamInit
    HRESULT _GetClassID(CLSID* classId);
    HRESULT _IsDirty();
    HRESULT _Load(IStream* stream);
    HRESULT _Save(IStream* stream, BOOL clearDirty);
    HRESULT _GetSizeMax(ULARGE_INTEGER* size);
    HRESULT _InitNewPersist();

    // IDtmInformation, IDtmInformation2, IDtmParameter, IDtmChannel, IDtmActiveXInformation and IDtmDocumentation
    HRESULT _GetInformation(BSTR* information);
    HRESULT _GetDeviceIdentificationInformation(BSTR deviceType, BSTR protocolId, BSTR* identification);
    HRESULT _GetParameters(BSTR parameterPath, BSTR* document);
    HRESULT _SetParameters(BSTR parameterPath, BSTR document, VARIANT_BOOL* result);
    HRESULT _GetChannels(IFdtChannelCollection** channels);
    HRESULT _GetActiveXGuid(BSTR functionCall, BSTR* classId);
    HRESULT _GetActiveXProgId(BSTR functionCall, BSTR* progId);
    HRESULT _GetDocumentation(BSTR functionCall, BSTR* documentation);

    // IDTMBaseServices
    HRESULT _CloseRequest(BSTR invokeId);
    static HRESULT TranslateText(BSTR key, BSTR* text);
    HRESULT _LockDataSet(VARIANT_BOOL* result);
    HRESULT _UnlockDataSet(VARIANT_BOOL* result);
    HRESULT _GetVersionInfo(BSTR* versionInfo);
    HRESULT _GetDTMInfo(BSTR* dtmInfo);
    HRESULT _GetItem(BSTR name, VARIANT* value);
    HRESULT _SetItem(BSTR name, const VARIANT& value, VARIANT_BOOL* result);
    HRESULT _RegisterActiveXControl(BSTR progId, BSTR invokeId, IUnknown* control, VARIANT_BOOL lock,
                                    VARIANT_BOOL* result);
    HRESULT _UnregisterActiveXControl(BSTR invokeId, VARIANT_BOOL unlock, VARIANT_BOOL* result);

    // IFdtEvents
    HRESULT _OnChildParameterChanged(BSTR systemTag);
    HRESULT _OnParameterChanged(BSTR systemTag, BSTR parameter);
    HRESULT _OnLockDataSet(BSTR systemTag, BSTR userName);
    HRESULT _OnUnlockDataSet(BSTR systemTag, BSTR userName, VARIANT_BOOL* result);

    // IDTMHost. After Terminate the services answer as if there were no frame.
    IDTMNotification& GetNotification() override { return m_services; }
    IContainerServices& GetContainerServices() override { return m_services; }
    IDTMStatus& GetStatus() override { return m_services; }
    IFdtInterfaceAccess& GetInterfaceAccess() override { return m_services; }
    IChannelAdministration& GetChannelAdministration() override { return *this; }
    IDTMBaseCallback& GetCallback() override { return *this; }
    CUIManager& GetUIManager() override { return m_services.GetUIManager(); }
    CPersistenceManager& GetPersistenceManager() override { return m_services.GetPersistenceManager(); }
    CUserInfo& GetUserInfo() override { return m_services.GetUserInfo(); }
    CFunctionManager& GetFunctionManager() override;
    CDeviceType& GetDeviceType() override { return m_services.GetDeviceType(); }
    void LockPublishUnlockSequence() override;
    bool MayChangeDataSet(const CLocation& location) override;
    void PublishChangeByFrame() override;

    // IChannelAdministration
    void AddChannel(std::wstring_view id, IFdtChannel* channel) override;
    com::Ptr<IFdtChannel> CreateChannel(std::uint32_t kind, IChannelCommunicationHandler* handler,
                                        CChannelCallbackBase* callback, std::uint32_t cookie) override;
    com::Ptr<IFdtChannelCollection> GetChannelCollection() override;
    void ClearChannels() override { m_services.ResetChannelCollection(); }

    // IDecoupledMessages and IDTMBaseCustomization
    void OnDecoupledMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void AsynchronousReleaseDTM() override;
    com::Ptr<IFdtChannelCollection> OnCreateChannelCollection() override;

protected:
    /// Throws unless the framework services are there.
    CDTMBaseImpl& Services();
    CDTMStateMachine& GetStateMachine() { return m_services.GetStateMachine(); }
    void RegisterLibraryNotification(LibraryNotification notification, bool enabled);

    /// Stops the threads of the product, inside Terminate: what they finish from then on reaches no frame. A second
    /// Terminate calls it again.
    virtual void StopWork() {}
    virtual std::wstring GetDeviceDescription() const { return {}; }
    virtual void ApplyXmlSchemaPath();
    virtual void PublishIfConfigured();
    virtual void CreateMessageDecoupler();
    virtual void PostReleaseWakeUp();
    virtual void RunPreparedToReleaseStrategyThread();

    std::wstring GetInformationDocument();
    bool IsSchemaFileAvailable(std::wstring_view fileName) const;

    /// What a change needs besides the user's right: a change of the device, or one that asks for the lock itself,
    /// needs nothing more; an entry into a stored set, or its Apply, is taken only under a lock that the DTM holds
    /// already.
    enum class ChangeNeeds { Right, RightAndLock };
    /// Why the change may not be made now, or nothing. An observer changes nothing, on any road.
    std::optional<ErrorCode> RefusalOfChange(ChangeNeeds needs);
    /// Whether the change may be made; if not, the frame is told why, and nothing may change.
    bool MayChange(const CLocation& location, ChangeNeeds needs);

    /// True when the work ran to its end; a failure is logged under the DTM's tag.
    bool Try(const CLocation& location, const std::function<void()>& work) const noexcept;
    void Trace(const CLocation& location, std::wstring_view message = {},
               std::wstring_view details = {}) const noexcept;

private:
    /// How the frame learns that IDtm::PrepareToRelease is over.
    enum class ReleaseStrategy { DirectSignal, DecouplerWindow, ReleaseThread };
    /// The call that the state machine must allow; none for a method that answers in every state.
    using Condition = std::optional<DTMCondition>;
    using DocumentFilter = void (CXMLTagFilterBase::*)(std::wstring&) const;

    /// The frame of every FDT method: it logs the entry, checks the state and tries the work.
    bool Run(const CLocation& method, Condition condition, const std::function<void()>& work) noexcept;
    /// That frame for a method that answers S_OK, and after a failure false.
    HRESULT RunFdtMethod(const CLocation& method, Condition condition, VARIANT_BOOL* result,
                         const std::function<bool()>& work) noexcept;
    /// The same for a text: the caller gets whatever the work has written, also after a failure. With a
    /// `logMessage` the text is logged too.
    HRESULT RunTextMethod(const CLocation& method, Condition condition, BSTR* result,
                          const std::function<void(std::wstring&)>& work, std::wstring_view logMessage = {}) noexcept;
    /// That frame for a method that answers E_FAIL after a failure.
    HRESULT RunPersistMethod(const CLocation& method, Condition condition, const std::function<void()>& work) noexcept;
    /// Reports a failure as a COM error object and the HRESULT of its code.
    HRESULT RunConverting(const CLocation& method, const std::function<void()>& work) noexcept;

    bool StartServices(HMODULE module);
    void RunReleaseStrategy();
    void RefuseWhileBusy(const CLocation& location);
    void WithdrawCommunication();
    /// Sends the frame the text of the code as an error message.
    void SignalRefusal(const CLocation& location, ErrorCode code);
    /// Adapts a document that does not validate to the frame's FDT version, and throws if it still does not.
    void ValidateOutgoing(const CLocation& location, std::wstring& document, DocumentFilter filter);
    std::wstring BuildDTMInfo();

    // Terminate only empties it. It stays, because the frame may release the DTM in the middle of a call.
    CDTMBaseImpl m_services;
    CXMLLoader& m_schemas;
    ReleaseStrategy m_releaseStrategy = ReleaseStrategy::DirectSignal;
    com::Ptr<IDtm> m_self;
    /// It ends with its window.
    CMessageDecoupler* m_decoupler = nullptr;
};
