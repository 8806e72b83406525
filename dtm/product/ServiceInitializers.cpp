#include "dtm/product/ServiceInitializers.h"

#include "dtm/DeviceModel/startup/DeviceModelBase.h"
#include "dtm/DeviceModel/transfer/DownloadService.h"
#include "dtm/DeviceModel/transfer/UploadService.h"
#include "dtm/Profibus/communication/ProfibusIdentificationService.h"
#include "interfaces/ParameterIds.h"

namespace {

/// One parameter of each record. The others of that record travel with it.
constexpr ParameterId kConfiguration[] = {Param::kTorqueBoost, Param::kEsdOverrides, Param::kMotorTemperatureUnit,
                                          Param::kCompartmentTemperatureUnit, Param::kValveSerialNumber};

constexpr std::wstring_view kManufacturer = L"Dravelton Corp.";
constexpr std::uint8_t kActuatorType = 1;

} // namespace

void CCommunicationServiceInitializer::Initialize()
{
    for (const ParameterId id : kConfiguration) {
        m_upload.AddParameter(id);
        m_download.AddParameter(id);
    }
}

void CDeviceModelServicesInitializer::Initialize()
{
    if (auto* const service = dynamic_cast<CProfibusIdentificationService*>(m_model.GetIdentificationService())) {
        service->SetManufacturerInfo(kManufacturer, kActuatorType, Param::kSerialNumber);
        service->SetManufacturerParameterId(Param::kManufacturer);
        service->SetActuatorTypeParameterId(Param::kActuatorType);
    }
}
