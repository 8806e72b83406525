// The set-up that makes an empty object the DTM of one actuator, and its reactions to its own state.
#include "dtm/core/product/DTMCoreImpl.h"

#include "dtm/DeviceModel/storage/PersistenceService.h"
#include "dtm/Profibus/gsd/DeviceGsd.h"
#include "dtm/core/product/Product.h"
#include "dtm/fdt/functions/FunctionManager.h"
#include "dtm/foundation/text/LanguageSupport.h"
#include "dtm/product/ProfibusDeviceModel.h"
#include "dtm/product/ProfibusExportService.h"
#include "interfaces/ParameterIds.h"
#include "platform/system/Paths.h"
#include "platform/text/Numbers.h"

namespace {

constexpr std::uint8_t kDefaultBusAddress = 1;

} // namespace

void CDTMCoreImpl::Callback_InitializeDeviceType(const CDeviceType&)
{
    GetLanguageSupport().SetMissingTextPrefix({});
    RegisterFunctions();
    RegisterLibraryNotification(LibraryNotification::StateChanged, true);

    m_deviceModel->InitializeWithDTM(this, &m_paUtilities, UIServiceKind::MenuBuilder, Product::kOfflineProgId,
                                     Product::kOnlineProgId);
    InitializeGsd();

    m_tag.SetValue(Product::kDeviceTypeName);
    m_busInfo.Update([](CMasterSlaveBusInfo& info) { info.SetBusAddress(kDefaultBusAddress); });
    m_readOnOnlinePending = false;
    RegisterPersistenceItems();
    ArmStateTriggers();
    m_isSetUp = true;
}

void CDTMCoreImpl::RegisterFunctions()
{
    constexpr bool kPrintable = false;
    CFunctionManager& functions = GetFunctionManager();
    functions.AddStandardFunction(Product::kOfflineFunction, StandardFunction::OfflineParameterize,
                                  Product::kOfflineProgId, FunctionAvailability::Always, kPrintable);
    functions.AddStandardFunction(Product::kOnlineFunction, StandardFunction::OnlineParameterize,
                                  Product::kOnlineProgId, FunctionAvailability::Always, kPrintable);
    functions.AddApplicationFunction(Product::kIdentifyFunction, L"Identify",
                                     FunctionAvailability::OnlyWithCommunication, kPrintable);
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

void CDTMCoreImpl::RegisterPersistenceItems()
{
    // Stored projects depend on this order.
    CPersistenceManager& dataSet = GetPersistenceManager();
    dataSet.RegisterPersistenceItem(m_tag);
    dataSet.RegisterPersistenceItem(m_busInfo);
    dataSet.RegisterPersistenceItem(m_moduleConfiguration);
    if (IPersistence* const parameters = m_deviceModel->GetPersistenceService()) {
        dataSet.RegisterPersistenceItem(*parameters);
    }
}

void CDTMCoreImpl::ArmStateTriggers()
{
    CStateTracker& tracker = GetStateMachine().GetStateTracker();
    tracker.AddTransitionTrigger(DTMState::CommunicationSet, DTMState::Configured, *this);
    tracker.AddTransitionTrigger(DTMState::Configured, DTMState::CommunicationSet, *this);
    tracker.AddTransitionTrigger(DTMState::GoingOnline, DTMState::Online, *this);
    tracker.AddStateTrigger(DTMState::Configured, *this);
    tracker.AddTransitionTrigger(DTMState::Running, DTMState::Configured, *this);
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
