#include "dtm/DeviceModel/startup/DeviceModelBase.h"

#include "dtm/DeviceModel/communication/CommunicationService.h"
#include "dtm/DeviceModel/communication/OnlineSetOwner.h"
#include "dtm/DeviceModel/descriptions/ParameterDescriptionBuilder.h"
#include "dtm/DeviceModel/documentation/DocumentationService.h"
#include "dtm/DeviceModel/export/ExportServiceBase.h"
#include "dtm/DeviceModel/memory/VirtualMemory.h"
#include "dtm/DeviceModel/menu/MenuBuilder.h"
#include "dtm/DeviceModel/methods/MethodEnvironment.h"
#include "dtm/DeviceModel/methods/Operations.h"
#include "dtm/DeviceModel/startup/BaseLibraryInterfaces.h"
#include "dtm/DeviceModel/startup/ModulePaths.h"
#include "dtm/DeviceModel/storage/PersistenceService.h"
#include "dtm/DeviceModel/transfer/DownloadService.h"
#include "dtm/DeviceModel/transfer/IIdentificationService.h"
#include "dtm/DeviceModel/transfer/OfflineSetOwner.h"
#include "dtm/DeviceModel/transfer/OnlineConsistencyService.h"
#include "dtm/DeviceModel/transfer/SynchroniseService.h"
#include "dtm/DeviceModel/transfer/UploadService.h"
#include "dtm/DeviceModel/ui/ObserveService.h"
#include "dtm/DeviceModel/ui/UIService.h"
#include "dtm/foundation/errors/Catch.h"
#include "dtm/foundation/text/LanguageSupport.h"
#include "dtm/ports/IDTMHost.h"
#include "dtm/ports/IDTMNotification.h"

CDeviceModelBase::CDeviceModelBase(std::wstring layoutFileName) : m_layoutFileName(std::move(layoutFileName)) {}

CDeviceModelBase::~CDeviceModelBase()
{
    LogInfo(L"Shutting down Device Model ...");
}

void CDeviceModelBase::SetBaseLibraryInterfaces(std::unique_ptr<CBaseLibraryInterfaces> interfaces)
{
    m_interfaces = std::move(interfaces);
}

void CDeviceModelBase::LogInfo(const std::wstring& text)
{
    m_commonServices.GetLogger().LogInfo(text);
}

void CDeviceModelBase::Initialize(IDTMHost* dtm, UIServiceKind kind, std::wstring_view offlineProgId,
                                  std::wstring_view onlineProgId)
{
    const CLocation location = L"CDeviceModelBase::Initialize";
    if (!m_interfaces || !dtm) {
        const std::wstring reason = m_interfaces ? L"pDTMBase is NULL" : L"m_pBaseLibraryInterfaces is NULL";
        LogInfo(L"Device Model can not be initialized because " + reason + L"!");
        throw CBaseException(location, ErrorCode::NotSpecified, reason);
    }

    RunReported(location, *dtm, L"Could not create Device Model", L"ERROR_CREATING_DEVICE_MODEL", [&] {
        LogInfo(L"Initializing Device Model!");
        CreateCore(offlineProgId, onlineProgId);
        CreateCommunicationService();
        CreateIdentificationService();
        CreateFDTServices(*dtm);
        CreateOperations(*dtm);
        CreateExportService(*dtm);
        CreateUIService(kind, *dtm);
        Callback_RunInitializers();
        FinishParameterSets();
        CreateOnlineConsistencyService();
        LogInfo(L"Device Model is up and running!");
    });
}

void CDeviceModelBase::RunReported(const CLocation& location, IDTMHost& dtm, const wchar_t* logText,
                                   const wchar_t* messageKey, const std::function<void()>& step)
{
    try {
        step();
    } catch (...) {
        const CBaseException failure = CurrentException(location);
        m_commonServices.GetLogger().Log(ModelLogLevel::Error, logText, failure.GetMessageText());
        dtm.GetNotification().SignalError(GetLanguageText(messageKey));
        throw failure;
    }
}

void CDeviceModelBase::CreateCore(std::wstring_view offlineProgId, std::wstring_view onlineProgId)
{
    const auto createSet = [this](const wchar_t* name, MemoryKey key, std::wstring_view progId) {
        auto made = std::make_unique<CSetWithImages>(nullptr, m_commonServices, name, key == kOnlineMemory);
        CVirtualMemory& set = made->Set();
        set.SetUIManager(&m_interfaces->dtm.GetUIManager());
        set.RegisterControl(std::wstring(progId));
        m_parameters.AddMemory(set, key);
        return made;
    };
    PassOn(L"CDeviceModelBase::CreateCore", [&] {
        m_onlineSet = createSet(L"OnlineParameters", kOnlineMemory, onlineProgId);
        LogInfo(L"Diagnosis Parameters are up and running!");
        m_offlineSet = createSet(L"OfflineParameters", kOfflineMemory, offlineProgId);
        LogInfo(L"Configuration Parameters are up and running!");
    });
}

void CDeviceModelBase::CreateCommunicationService()
{
    PassOn(L"CDeviceModelBase::CreateCommunicationService", [&] {
        m_communication = Callback_CreateCommunicationLayer();
        m_onlineSetOwner =
            std::make_unique<COnlineSetOwner>(m_onlineSet->Set(), m_onlineSet->Images(), *m_communication);
    });
}

void CDeviceModelBase::CreateIdentificationService()
{
    PassOn(L"CDeviceModelBase::CreateIdentificationService",
           [&] { m_identification = Callback_CreateIdentificationService(); });
}

void CDeviceModelBase::CreateFDTServices(IDTMHost& dtm)
{
    PassOn(L"CDeviceModelBase::CreateFDTServices", [&] {
        m_offlineSetOwner = std::make_unique<COfflineSetOwner>(m_parameters, m_offlineSet->Images(), dtm);
        const CUpDownLoadEnvironment environment{.communication = *m_communication,
                                                 .parameters = m_parameters,
                                                 .commonServices = m_commonServices,
                                                 .dtm = dtm,
                                                 .offlineSet = *m_offlineSetOwner,
                                                 .onlineSet = *m_onlineSetOwner};
        m_upload = std::make_unique<CUploadService>(environment);
        m_download = std::make_unique<CDownloadService>(environment);
        m_synchronise =
            std::make_unique<CSynchroniseService>(m_parameters, dtm.GetContainerServices(), *m_download, *m_upload);
        m_observe = std::make_unique<CObserveService>(m_parameters, dtm.GetUIManager());
        m_documentation = std::make_unique<CDocumentationService>(m_commonServices, *m_offlineSetOwner,
                                                                  *m_onlineSetOwner, dtm, *m_communication);
        m_persistence = std::make_unique<CPersistenceService>(m_commonServices, m_parameters, *m_offlineSetOwner,
                                                              *m_onlineSetOwner, dtm.GetNotification());
        LogInfo(L"FDT Services are up and running!");
    });
}

void CDeviceModelBase::CreateOperations(IDTMHost& dtm)
{
    RunReported(L"CDeviceModelBase::CreateOperations", dtm, L"Could not create operations",
                L"ERROR_CREATING_OPERATIONS", [&] {
                    MethodLayer layer = Callback_CreateMethodLayer();
                    m_methodEnvironment = std::move(layer.environment);
                    m_operations = std::move(layer.operations);
                    if (m_methodEnvironment) {
                        m_methodEnvironment->operations = m_operations.get();
                    }
                });
}

void CDeviceModelBase::CreateExportService(IDTMHost& dtm)
{
    RunReported(L"CDeviceModelBase::CreateExportService", dtm, L"Could not create Export Service",
                L"ERROR_CREATING_EXPORT_SERVICE", [&] { m_export = Callback_CreateExportService(dtm); });
}

void CDeviceModelBase::CreateUIService(UIServiceKind kind, IDTMHost& dtm)
{
    PassOn(L"CDeviceModelBase::CreateUIService", [&] {
        const UIServiceEnvironment environment{m_parameters, m_commonServices, m_operations.get(), *m_offlineSetOwner,
                                               *m_onlineSetOwner};
        if (kind == UIServiceKind::LayoutFile) {
            m_ui = std::make_unique<CUIService>(environment, GetDTMModuleDirectory() + m_layoutFileName,
                                                &dtm.GetNotification());
        } else if (kind == UIServiceKind::MenuBuilder) {
            m_ui = std::make_unique<CMenuBuilder>(environment);
        }
        if (m_ui) {
            m_ui->SetCustomParameterDescriptionBuilder(Callback_CreateParameterDescriptionBuilder());
        }
        LogInfo(L"UI Service is up and running!");

        m_documentation->SetUIService(m_ui.get());
        if (m_methodEnvironment) {
            m_methodEnvironment->uiService = m_ui.get();
        }
    });
}

void CDeviceModelBase::FinishParameterSets()
{
    auto* const menu = dynamic_cast<IMenuBuilder*>(m_ui.get());
    m_offlineSet->Set().SetMenuBuilder(menu);
    m_onlineSet->Set().SetMenuBuilder(menu);
    // From here on an offline edit has to be applied. An online one has no such step: it is written or lost.
    m_offlineSetOwner->BeginEditing();
}

void CDeviceModelBase::CreateOnlineConsistencyService()
{
    PassOn(L"CDeviceModelBase::CreateOnlineConsistencyService", [&] {
        m_consistency = std::make_unique<COnlineConsistencyService>(*m_communication, m_onlineSet->Set(),
                                                                    *m_onlineSetOwner, m_interfaces->dtm);
    });
}
