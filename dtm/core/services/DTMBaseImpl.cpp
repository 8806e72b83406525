// The life of CDTMBaseImpl, what the frame hands over, and the channels.

#include "dtm/core/services/DTMBaseImpl.h"

#include "dtm/core/services/SatelliteServer.h"
#include "dtm/fdt/documents/DTMParameterDocumentImpl.h"
#include "dtm/fdt/documents/DeviceType.h"
#include "dtm/fdt/functions/FunctionManagerImpl.h"
#include "dtm/fdt/version/FdtVersionExtender.h"
#include "dtm/foundation/errors/Catch.h"
#include "dtm/foundation/log/Logger.h"
#include "dtm/foundation/text/LanguageSupport.h"
#include "dtm/foundation/xml/XMLLoader.h"
#include "dtm/ports/IDTMHost.h"
#include "interfaces/Fdt.h"
#include "interfaces/HelmsgateSatellite.h"
#include "platform/com/Bstr.h"

namespace {

/// The instances of the process between Initialize and Terminate. They share the schemas and the language texts.
std::atomic<unsigned> initializedInstances = 0;

} // namespace

// The four parts owned here exist from construction on, so the accessors that return references to
// them also work before Initialize. The version extender is made later.
CDTMBaseImpl::CDTMBaseImpl()
    : m_frame(std::make_shared<CFrameLink>()),
      m_deviceType(std::make_unique<CDeviceType>()),
      m_parameterDocument(std::make_unique<CDTMParameterDocumentImpl>()),
      m_functionManager(std::make_unique<CFunctionManagerImpl>())
{
    // The check captures this object, while the link is a shared object that can live longer. The
    // destructor clears the link for that reason.
    m_frame->SetCallCheck([this](DTMOutgoingCondition condition) { VerifyCondition(condition); });
}

CDTMBaseImpl::~CDTMBaseImpl()
{
    // Without the tag: the product that knows it may already be half destroyed.
    Log(LogLevel::LibraryTrace, Here(), L"");
    // A closure from PrepareCloseActiveXRequest may still hold the link, so its lifetime does not
    // end with this object. It is cleared here explicitly rather than left to its own destruction.
    m_frame->Clear();
}

void CDTMBaseImpl::Initialize(IDTMHost& host, IDTMBaseCustomization& customization, HMODULE module,
                              CMessageDecoupler* decoupler)
{
    // Flag and counter change before anything that can throw. If SelfRegistration fails, the
    // Terminate that must follow then finds the flag set and takes this instance off the count
    // again.
    m_initialized = true;
    ++initializedInstances;
    m_callback = &host.GetCallback();
    m_decoupler = decoupler;
    m_linkedDTMs.SetContainerServices(*this);

    // This comes before the product creates its channel collection, which may rely on the channel
    // dictionary's class being registered.
    SelfRegistration(module);
    m_channels = customization.OnCreateChannelCollection();

    // The adapter is handed the device type object itself, and the manager after it is handed the
    // adapter, so this order has to stay.
    m_persistenceAdapter.Initialize(*m_deviceType, *m_callback);
    m_persistenceManager.Initialize(*this, *this, *this, *m_callback, m_persistenceAdapter);
    m_persistenceManager.SetLoanListener([this] { TellLoans(); });
    m_parameterDocument->CreateDefaultDocument(&host);
    m_functionManager->Initialize(*this, *this, m_uiManager, m_callback);
    m_uiManager.Initialize(*this, *this);
    m_onlineStateObserver.Attach(m_stateMachine.GetStateTracker(), *this, *this, m_uiManager);
    // Version 1.2 applies until SetFdtVersion chooses another.
    m_versionExtender = std::make_unique<CFdtVersionExtender_1_2>(*this);
}

void CDTMBaseImpl::SelfRegistration(HMODULE module) const
{
    // Without a module there is nothing to register from. If a channel dictionary can already be
    // created, the registration is in place and is not repeated.
    if (!module || TryCreateChannelDictionary()) {
        return;
    }
    // The failure value stands in case the attempt throws: CatchAndLog swallows the exception, the
    // result stays E_FAIL, and the check below still reports the error to the caller of
    // Initialize.
    HRESULT result = E_FAIL;
    const auto attempt = [&] { result = RegisterSatelliteServer(module); };
    CatchAndLog(L"", attempt, GetTag());
    if (FAILED(result)) {
        throw CBaseException(L"CDTMBaseImpl::SelfRegistration", ErrorCode::ComObjectCreationFailed);
    }
}

void CDTMBaseImpl::LetGoOfFrame(const std::function<void(const com::Ptr<IFdtContainer>&)>& farewell)
{
    // What the DTM holds is given back through the container that nothing else reaches by then, so that nothing is
    // left and nothing is taken anew.
    m_frame->Cut([&](const com::Ptr<IFdtContainer>& container) {
        GiveBack(container);
        // The default argument is an empty function, and calling an empty std::function throws.
        if (farewell) {
            farewell(container);
        }
    });
}

void CDTMBaseImpl::GiveBack(const com::Ptr<IFdtContainer>& container)
{
    // The container is passed along explicitly because this runs while the link is being cut, when
    // the link is no longer the way to reach the frame.
    m_persistenceManager.GiveBackLock([&] { return UnlockDataSet(container); });
    // The loop works on a copy, since the lock must not be held while the frame is called. A DTM
    // borrowed twice is in the list twice and so is given back twice.
    std::vector<std::wstring> borrowed;
    {
        const CAutoLock lock(m_lock);
        borrowed = m_borrowed;
    }
    for (const std::wstring& systemTag : borrowed) {
        ReleaseDTMForSystemTag(systemTag, container);
    }
}

void CDTMBaseImpl::Terminate()
{
    const CLocation location = Here();
    // Location and tag are taken once, before the link is cut, and serve all log lines below.
    const std::wstring tag = GetTag();
    LogAs(tag, LogLevel::LibraryTrace, location, L"");
    LetGoOfFrame();
    // The exchange lets one call alone count this instance out. A second Terminate reads false and
    // just logs the warning; if it decremented as well, the unsigned counter would wrap from 0 to
    // its largest value.
    const bool wasInitialized = m_initialized.exchange(false);

    // From here the parts are undone before the members they were attached to go: the observer is
    // detached while the state tracker and the user interface manager still work.
    m_onlineStateObserver.Detach();
    m_frame->Clear();
    // CloseActiveXRequest reads this pointer for each call and asks the frame directly once it is
    // null.
    m_decoupler = nullptr;
    m_stateMachine.GetStateTracker().RemoveAllTriggers();
    m_uiManager.Terminate();

    if (!wasInitialized) {
        // The schemas and language texts go with the last instance. With two DTMs the first
        // Terminate brings the count from 2 to 1 and leaves them for the other; the second reaches
        // 0 and clears them.
        LogAs(tag, LogLevel::Warning, location, L"Imbalance between Initialize and Terminate detected!");
    } else if (--initializedInstances == 0) {
        GetXMLLoader().ClearSchemaCache();
        GetLanguageSupport().Clear();
    }
    // The balance covers the whole process, so a value other than zero need not stem from this
    // instance.
    if (SystemTagDTMBalance != 0) {
        LogAs(tag, LogLevel::Warning, location,
              L"Imbalance between GetDTMForSystemTag and ReleaseDTMForSystemTag detected!");
    }
    m_channels.Reset();
}

// ---- What the frame hands over --------------------------------------------------------------------------------------

void CDTMBaseImpl::SetFrameContainer(IFdtContainer* container)
{
    m_frame->SetContainer(container);
    // The container is read back from the link, not taken from the parameter, so the schema path
    // is fetched just when the link really has one.
    if (const auto linked = m_frame->GetContainer()) {
        com::Bstr path;
        linked->GetXMLSchemaPath(path.Put());
        Write(m_schemaPath, path.View());
    }
    std::vector<std::wstring> held;
    {
        const CAutoLock lock(m_lock);
        // The flag and the swap share one lock. An error raised on another thread is either in the
        // list before the swap and is sent below, or sees the flag and goes to the frame directly;
        // none is lost or sent twice.
        m_containerGiven = true;
        held.swap(m_heldErrors);
    }
    // This happens outside the lock, because SignalError takes the lock itself and then calls the
    // frame.
    for (const std::wstring& message : held) {
        SignalError(message);
    }
}

std::wstring CDTMBaseImpl::GetXmlSchemaPath() const
{
    return Read(m_schemaPath);
}

void CDTMBaseImpl::SetCommunicationInterface(IFdtCommunication* communication)
{
    m_frame->SetCommunication(communication);
}

void CDTMBaseImpl::SetDeviceType(const CDeviceType& deviceType)
{
    LogAs(GetTag(), LogLevel::LibraryTrace, Here(), L"");
    // The content is copied into the existing object, which must stay the same one: the
    // persistence adapter was given it in Initialize.
    deviceType.CopyTo(*m_deviceType);
}

void CDTMBaseImpl::SetUserInfo(std::wstring_view userInfo)
{
    PassOn(L"CDTMBaseImpl::SetUserInfo", [&] { m_userInfo.LoadFromXML(userInfo); });
}

void CDTMBaseImpl::SetFdtVersion(FdtVersion version)
{
    const CLocation location = Here();
    // An extender that already has the wanted version is kept. Before Initialize there is none,
    // and one is created.
    if (m_versionExtender && m_versionExtender->GetFdtVersion() == version) {
        return;
    }
    if (version == FdtVersion::Fdt121) {
        m_versionExtender = std::make_unique<CFdtVersionExtender_1_2_1>(*this);
    } else {
        if (version != FdtVersion::Fdt12) {
            LogAs(GetTag(), LogLevel::Warning, location, L"Unknown Fdt Version, fall back to 1.2");
        }
        m_versionExtender = std::make_unique<CFdtVersionExtender_1_2>(*this);
    }
    // The text comes from GetFdtVersion, not from the argument, so after a fallback it tells which
    // version is in force.
    LogAs(GetTag(), LogLevel::LibraryTrace, location, L"Running in " + FdtVersionToString(GetFdtVersion()));
}

namespace {

/// The document as the last instance made it, if it is the same; a new copy, which the next one may share, if not.
std::shared_ptr<const std::wstring> ShareInformationDocument(std::wstring_view document)
{
    // The lock covers both the comparison and the replacement, as instances may set their
    // documents at the same time.
    static Threading::CCriticalSection lock;
    // Only the latest is kept, so documents that differ cost nothing beyond their instances.
    static std::shared_ptr<const std::wstring> latest;

    const CAutoLock guard(lock);
    // The comparison is by content. For the documents A, A, B, A the first two callers share one
    // copy, B replaces it, and the last A gets a new copy even if the first is still in use.
    if (!latest || *latest != document) {
        latest = std::make_shared<const std::wstring>(document);
    }
    return latest;
}

} // namespace

void CDTMBaseImpl::SetInformationDocument(std::wstring_view document)
{
    // The shared copy is obtained before the member lock is taken, so the two locks are not nested
    // and the long comparison does not hold up other members.
    std::shared_ptr<const std::wstring> shared = ShareInformationDocument(document);
    const CAutoLock guard(m_lock);
    m_informationDocument = std::move(shared);
}

std::wstring CDTMBaseImpl::GetInformationDocument() const
{
    const CAutoLock guard(m_lock);
    // The text is copied while the lock is held. Before a document has been set the answer is
    // empty.
    return m_informationDocument ? *m_informationDocument : std::wstring();
}

// ---- The frame's interfaces -----------------------------------------------------------------------------------------

com::Ptr<IFdtCommunication> CDTMBaseImpl::GetParentCommunication()
{
    return m_frame->GetCommunication();
}

com::Ptr<IFdtContainer> CDTMBaseImpl::GetFdtContainer()
{
    return m_frame->GetContainer();
}

com::Ptr<IDtmEvents> CDTMBaseImpl::GetDtmEvents()
{
    return m_frame->Query<IDtmEvents>();
}

com::Ptr<IDtmEvents2> CDTMBaseImpl::GetDtmEvents2()
{
    return m_frame->Query<IDtmEvents2>();
}

com::Ptr<IDtmScanEvents> CDTMBaseImpl::GetScanEvents()
{
    return m_frame->Query<IDtmScanEvents>();
}

com::Ptr<IDtmAuditTrailEvents> CDTMBaseImpl::GetAuditTrailEvents()
{
    return m_frame->Query<IDtmAuditTrailEvents>();
}

// ---- Notifications to the product -----------------------------------------------------------------------------------

void CDTMBaseImpl::RegisterLibraryNotification(LibraryNotification notification, bool enabled)
{
    // The array has one place for each value up to AuxiliaryTextChanged, the last one; at() throws
    // std::out_of_range for a value beyond it.
    m_libraryNotifications.at(static_cast<std::size_t>(notification)) = enabled;
}

bool CDTMBaseImpl::IsLibraryNotificationRegistered(LibraryNotification notification) const
{
    return m_libraryNotifications.at(static_cast<std::size_t>(notification));
}

bool CDTMBaseImpl::NotifyLibrary(LibraryNotification notification)
{
    const bool registered = IsLibraryNotificationRegistered(notification);
    // There is no callback before Initialize. A registration made by then still counts in the
    // answer, though nobody is told.
    if (registered && m_callback) {
        m_callback->Callback_OnLibraryNotification(notification);
    }
    return registered;
}

// ---- Channels -------------------------------------------------------------------------------------------------------

void CDTMBaseImpl::AddChannel(std::wstring_view name, IUnknown* channel)
{
    const auto dictionary = m_channels.TryAs<IChannelDictionary>();
    // A product may supply a collection that is no dictionary; adding is then silently skipped.
    if (!dictionary) {
        return;
    }
    const com::Bstr id(name);
    // The channel learns its id before it becomes visible in the dictionary, and the same string
    // serves as id and key, so the two agree.
    if (const auto configuration = com::Ptr(channel).TryAs<IChannelConfiguration>()) {
        configuration->SetChannelId(id.Get());
    }
    com::Check(dictionary->Add(id.Get(), channel));
}

com::Ptr<IUnknown> CDTMBaseImpl::FindChannelByName(std::wstring_view name) const
{
    const com::Variant text(name);
    // The copied structure borrows the string that `text` owns, so `text` has to live until the
    // call has returned and `key` must not be cleared.
    VARIANT key = text.Get();
    com::Ptr<IUnknown> channel;
    // A call that succeeds but yields no channel counts as not found too, so callers get no null
    // pointer.
    if (FAILED(GetChannelCollection()->get_Item(&key, channel.Put())) || !channel) {
        throw CBaseException(L"CDTMBaseImpl::FindChannelByName", ErrorCode::ChannelNotFound);
    }
    return channel;
}

com::Ptr<IFdtChannelCollection> CDTMBaseImpl::GetChannelCollection() const
{
    return m_channels;
}

void CDTMBaseImpl::ResetChannelCollection()
{
    // The entries go but the collection object stays, so pointers handed out by
    // GetChannelCollection still refer to the current one.
    if (const auto dictionary = m_channels.TryAs<IChannelDictionary>()) {
        dictionary->RemoveAll();
    }
}
