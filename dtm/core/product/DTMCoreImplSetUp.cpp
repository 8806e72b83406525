// The set-up that makes an empty object the DTM of one actuator, and its reactions to its own state.
#include "dtm/core/product/DTMCoreImpl.h"

#include "dtm/DeviceModel/storage/PersistenceService.h"
#include "dtm/Profibus/gsd/DeviceGsd.h"
#include "dtm/core/product/Product.h"
#include "dtm/fdt/functions/FunctionManager.h"
#include "dtm/foundation/errors/Catch.h"
#include "dtm/foundation/text/LanguageSupport.h"
#include "dtm/product/ProfibusDeviceModel.h"
#include "dtm/product/ProfibusExportService.h"
#include "interfaces/ParameterIds.h"
#include "platform/system/Paths.h"
#include "platform/text/Numbers.h"

namespace {

constexpr std::uint8_t kDefaultBusAddress = 1;

} // namespace

/// What a set-up has changed so far. Unless it is kept, it is undone in the reverse order, as when the set-up fails.
class CDTMCoreImpl::CUndoList {
public:
    CUndoList() = default;
    CUndoList(const CUndoList&) = delete;
    CUndoList& operator=(const CUndoList&) = delete;
    ~CUndoList()
    {
        for (auto undo = m_steps.rbegin(); undo != m_steps.rend(); ++undo) {
            CatchAndLog(L"CDTMCoreImpl::Callback_InitializeDeviceType", *undo);
        }
    }

    /// Before the change, which `undo` must take back however far it came, or once it is made.
    void Add(std::function<void()> undo) { m_steps.push_back(std::move(undo)); }
    void Keep() { m_steps.clear(); }

private:
    std::vector<std::function<void()>> m_steps;
};

void CDTMCoreImpl::Callback_InitializeDeviceType(const CDeviceType&)
{
    // A set-up that fails on its way leaves the object as it was made, so that the next one, for a new data set or
    // another load, works as on a new object.
    CUndoList undo;
    GetLanguageSupport().SetMissingTextPrefix({});
    undo.Add([this] { RegisterLibraryNotification(LibraryNotification::StateChanged, false); });
    RegisterLibraryNotification(LibraryNotification::StateChanged, true);

    undo.Add([this, tag = m_tag.GetValue(), bus = m_busInfo.Get()] {
        m_busInfo.Update([&](CMasterSlaveBusInfo& info) { info = bus; });
        m_tag.SetValue(tag);
        m_gsdExtractor = CGsdExtractor();
        m_deviceModel = std::make_unique<CProfibusDeviceModel>();
    });
    m_deviceModel->InitializeWithDTM(this, &m_paUtilities, UIServiceKind::MenuBuilder, Product::kOfflineProgId,
                                     Product::kOnlineProgId);
    InitializeGsd();

    m_tag.SetValue(Product::kDeviceTypeName);
    m_busInfo.Update([](CMasterSlaveBusInfo& info) { info.SetBusAddress(kDefaultBusAddress); });
    m_readOnOnlinePending = false;
    RegisterPersistenceItems(undo);
    ArmStateTriggers(undo);
    RegisterFunctions(undo);
    undo.Keep();
    m_isSetUp = true;
}

void CDTMCoreImpl::RegisterFunctions(CUndoList& undo)
{
    constexpr bool kPrintable = false;
    CFunctionManager& functions = GetFunctionManager();
    const auto added = [&](long id) { undo.Add([&functions, id] { functions.RemoveFunction(id); }); };
    functions.AddStandardFunction(Product::kOfflineFunction, StandardFunction::OfflineParameterize,
                                  Product::kOfflineProgId, FunctionAvailability::Always, kPrintable);
    added(Product::kOfflineFunction);
    functions.AddStandardFunction(Product::kOnlineFunction, StandardFunction::OnlineParameterize,
                                  Product::kOnlineProgId, FunctionAvailability::Always, kPrintable);
    added(Product::kOnlineFunction);
    functions.AddApplicationFunction(Product::kIdentifyFunction, L"Identify",
                                     FunctionAvailability::OnlyWithCommunication, kPrintable);
    added(Product::kIdentifyFunction);
}

void CDTMCoreImpl::InitializeGsd()
{
    CProfibusExportService* const service = FindExportService();
    if (!service) {
        GetNotification().SignalError(L"No Export Service available. DTM won't work properly.");
        return;
    }
    ReadDeviceGsd(m_gsdExtractor, CombinePath(GetDtmDirectory(), Product::kGsdFile), GetNotification());
    service->InitializeWithGsd(&m_gsdExtractor);
    m_busInfo.SetBusMasterConfigurationPart(service->CreateBMCPBinHex());
}

void CDTMCoreImpl::RegisterPersistenceItems(CUndoList& undo)
{
    CPersistenceManager& dataSet = GetPersistenceManager();
    std::vector<IPersistence*> items{&m_tag, &m_busInfo, &m_moduleConfiguration};
    if (IPersistence* const parameters = m_deviceModel->GetPersistenceService()) {
        items.push_back(parameters);
    }
    // Stored projects depend on this order.
    for (IPersistence* const item : items) {
        undo.Add([&dataSet, item] { dataSet.WithdrawPersistenceItem(*item); });
        dataSet.RegisterPersistenceItem(*item);
    }
}

void CDTMCoreImpl::ArmStateTriggers(CUndoList& undo)
{
    CStateTracker& tracker = GetStateMachine().GetStateTracker();
    const auto arm = [&](CStateTracker::TriggerId id) { undo.Add([&tracker, id] { tracker.RemoveTrigger(id); }); };
    arm(tracker.AddTransitionTrigger(DTMState::CommunicationSet, DTMState::Configured, *this));
    arm(tracker.AddTransitionTrigger(DTMState::Configured, DTMState::CommunicationSet, *this));
    arm(tracker.AddTransitionTrigger(DTMState::GoingOnline, DTMState::Online, *this));
    arm(tracker.AddStateTrigger(DTMState::Configured, *this));
    arm(tracker.AddTransitionTrigger(DTMState::Running, DTMState::Configured, *this));
}

void CDTMCoreImpl::OnStateChanged(DTMState previous, DTMState next, std::wstring_view)
{
    if (previous == DTMState::Running) {
        OnLeftRunning();
    } else if (previous == DTMState::GoingOnline && next == DTMState::Online) {
        // On the thread that brings the frame's answer, while the worker waits for its connection.
        ManageEditSession(ViewType::Online, SessionCommand::Read, text::ToString(Param::kSerialNumber), /*own*/ true);
        if (m_readOnOnlinePending.exchange(false)) {
            NotifyCommunicationChange(CommunicationChange::Restarted);
        }
    } else if (previous == DTMState::CommunicationSet && next == DTMState::Configured) {
        m_communicationReady = true;
        NotifyCommunicationChange(CommunicationChange::Released);
    } else if (previous == DTMState::Configured && next == DTMState::CommunicationSet) {
        NotifyCommunicationChange(CommunicationChange::Set);
    }
    GetNotification().SignalFunctionChanged();
}

void CDTMCoreImpl::OnLeftRunning()
{
    if (const std::wstring stored = m_moduleConfiguration.GetValue(); !stored.empty()) {
        RestoreModuleConfiguration(stored);
    } else if (CProfibusExportService* const service = FindExportService()) {
        // A data set without one is new, or has lost it: then the repository still holds what the frame gave the
        // channels.
        if (service->UpdateProcessChannels(ChannelProperties::StoredOrDefaults)) {
            TellOfUnusableModules();
        }
        // Now, and not at the first save: a data set without it is loaded with new channels, and their assignments
        // lost.
        RefreshModuleConfiguration();
    }
}

void CDTMCoreImpl::NotifyCommunicationChange(CommunicationChange change)
{
    Notify(NotificationKind::CommunicationChanged, text::ToString(ToWire(change)));
}
