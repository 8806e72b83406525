#include "dtm/product/ProfibusDeviceModel.h"

#include "dtm/DeviceModel/descriptions/FFParameterDescriptionBuilder.h"
#include "dtm/DeviceModel/methods/MethodEnvironment.h"
#include "dtm/DeviceModel/methods/Operations.h"
#include "dtm/DeviceModel/startup/ModulePaths.h"
#include "dtm/Profibus/communication/ProfibusBaselibraryInterfaces.h"
#include "dtm/Profibus/communication/ProfibusCommunicationService.h"
#include "dtm/Profibus/communication/ProfibusIdentificationService.h"
#include "dtm/foundation/errors/Catch.h"
#include "dtm/product/MethodInitializer.h"
#include "dtm/product/ProfibusExportService.h"
#include "dtm/product/ServiceInitializers.h"
#include "dtm/product/catalogue/ParameterInitializer.h"
#include "dtm/product/commands/ProfibusCommandInitializer.h"

void CProfibusDeviceModel::InitializeWithDTM(IDTMHost* dtm, CProfibusPAUtilities* access, UIServiceKind kind,
                                             std::wstring_view offlineProgId, std::wstring_view onlineProgId)
{
    if (dtm && access) {
        SetBaseLibraryInterfaces(
            std::make_unique<CProfibusBaselibraryInterfaces>(*dtm, GetDTMModuleDirectory(), *access));
        Initialize(dtm, kind, offlineProgId, onlineProgId);
    }
}

CProfibusCommunicationService& CProfibusDeviceModel::Communication() const
{
    return static_cast<CProfibusCommunicationService&>(*GetCommunicationService());
}

std::unique_ptr<CCommunicationService> CProfibusDeviceModel::Callback_CreateCommunicationLayer()
{
    auto service = std::make_unique<CProfibusCommunicationService>(GetParameters(), GetCommonServices(),
                                                                   GetBaseLibraryInterfaces()->dtm);
    service->AddDeviceCommunication(GetBaseLibraryInterfaces());
    LogInfo(L"Communication is up and running!");
    return service;
}

std::unique_ptr<IIdentificationService> CProfibusDeviceModel::Callback_CreateIdentificationService()
{
    try {
        auto service = std::make_unique<CProfibusIdentificationService>(
            Communication(), GetParameters().GetMemory(kOnlineMemory), *GetOnlineSetOwner());
        LogInfo(L"Identification Service is up and running!");
        return service;
    } catch (...) {
        // The stored configuration can be edited all the same.
        return nullptr;
    }
}

CDeviceModelBase::MethodLayer CProfibusDeviceModel::Callback_CreateMethodLayer()
{
    auto environment = std::make_unique<CMethodEnvironment>(GetCommonServices());
    environment->baseLibraryInterfaces = GetBaseLibraryInterfaces();
    environment->parameters = &GetParameters();
    environment->communication = &Communication();
    environment->identification = GetIdentificationService();

    auto operations = std::make_unique<COperations>(*environment);
    CMethodInitializer(*environment).Initialize();
    Communication().SetActionExecutor(operations.get());
    LogInfo(L"Method Layer is up and ready!");
    return {std::move(environment), std::move(operations)};
}

std::unique_ptr<IExportService> CProfibusDeviceModel::Callback_CreateExportService(IDTMHost& dtm)
{
    return std::make_unique<CProfibusExportService>(GetCommonServices(), GetParameters(), *GetOfflineSetOwner(), dtm,
                                                    Communication());
}

std::unique_ptr<IParameterDescriptionBuilder> CProfibusDeviceModel::Callback_CreateParameterDescriptionBuilder()
{
    return std::make_unique<CFFParameterDescriptionBuilder>(GetParameters().GetSelectedMemory());
}

void CProfibusDeviceModel::Callback_RunInitializers()
{
    PassOn(L"CProfibusDeviceModel::Callback_RunInitializers", [&] {
        // The two sets have the same names, so one of them enters them in the lookup.
        CParameterInitializer(GetParameters().GetMemory(kOnlineMemory), &GetCommonServices(), GetOperations())
            .Initialize();
        CParameterInitializer(GetParameters().GetMemory(kOfflineMemory), nullptr, GetOperations()).Initialize();
        CProfibusCommandInitializer(Communication().GetCommandAssembler(), Communication().GetCommandSelector())
            .Initialize();
        CCommunicationServiceInitializer(*GetUploadService(), *GetDownloadService()).Initialize();
        CDeviceModelServicesInitializer(*this).Initialize();
    });
}
