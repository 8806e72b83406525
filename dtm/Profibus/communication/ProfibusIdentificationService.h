#pragma once

#include "dtm/DeviceModel/common/ModelTypes.h"
#include "dtm/DeviceModel/transfer/IIdentificationService.h"

class COnlineSetOwner;
class CProfibusCommunicationService;
class IVirtualMemory;

/// Knows the device by the manufacturer and the actuator type in its identification record, as the device tells them:
/// what a window shows of them may be an entry on its way.
class CProfibusIdentificationService final : public IIdentificationService {
public:
    CProfibusIdentificationService(CProfibusCommunicationService& communication, IVirtualMemory& onlineSet,
                                   const COnlineSetOwner& owner);

    /// Reading the identification parameter must deliver the next two.
    void SetManufacturerInfo(std::wstring_view manufacturer, std::uint8_t actuatorType, ParameterId identificationId);
    void SetManufacturerParameterId(ParameterId id) { m_manufacturerId = id; }
    void SetActuatorTypeParameterId(ParameterId id) { m_actuatorTypeId = id; }

    bool Identify() override;
    /// In the language in which the service was created.
    std::wstring GetErrorText() const override { return m_errorText; }

private:
    bool EnsureConnect() const;
    bool ReadIdentificationDataByVestrale() const;
    bool CheckIdentificationData() const;

    CProfibusCommunicationService& m_communication;
    IVirtualMemory& m_onlineSet;
    const COnlineSetOwner& m_owner;
    const std::wstring m_errorText;

    std::wstring m_manufacturer;
    std::uint8_t m_actuatorType = 0;
    ParameterId m_identificationId = 0;
    ParameterId m_manufacturerId = 0;
    ParameterId m_actuatorTypeId = 0;
};
