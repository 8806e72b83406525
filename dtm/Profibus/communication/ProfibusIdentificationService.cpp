#include "dtm/Profibus/communication/ProfibusIdentificationService.h"

#include "dtm/DeviceModel/communication/OnlineSetOwner.h"
#include "dtm/DeviceModel/parameters/PrimitiveParameter.h"
#include "dtm/Profibus/communication/AutoProfibusAccessRelease.h"
#include "dtm/Profibus/communication/ProfibusCommunicationService.h"
#include "dtm/foundation/errors/Catch.h"
#include "dtm/foundation/text/LanguageSupport.h"

CProfibusIdentificationService::CProfibusIdentificationService(CProfibusCommunicationService& communication,
                                                               IVirtualMemory& onlineSet, const COnlineSetOwner& owner)
    : m_communication(communication),
      m_onlineSet(onlineSet),
      m_owner(owner),
      m_errorText(GetLanguageText(L"ERROR_IDENTIFICATION"))
{
}

void CProfibusIdentificationService::SetManufacturerInfo(std::wstring_view manufacturer, std::uint8_t actuatorType,
                                                         ParameterId identificationId)
{
    m_manufacturer = manufacturer;
    m_actuatorType = actuatorType;
    m_identificationId = identificationId;
}

bool CProfibusIdentificationService::Identify()
{
    try {
        return EnsureConnect() && ReadIdentificationDataByVestrale() && CheckIdentificationData();
    } catch (...) {
        return false;
    }
}

bool CProfibusIdentificationService::EnsureConnect() const
{
    if (!m_communication.GetDeviceAccess()) {
        return false;
    }
    const CAutoProfibusAccessRelease access(*m_communication.GetDeviceAccess());
    return access && !StoreAndLog(L"CProfibusIdentificationService::EnsureConnect", [&] {
                          m_communication.ConnectUnlessConnected(access);
                      }).IsSet();
}

bool CProfibusIdentificationService::ReadIdentificationDataByVestrale() const
{
    // A read that delivers nothing does not fail. What the set holds then, perhaps from the project, proves nothing.
    m_onlineSet.ForgetDeviceValue(m_manufacturerId);
    m_onlineSet.ForgetDeviceValue(m_actuatorTypeId);

    return !StoreAndLog(L"CProfibusIdentificationService::ReadIdentificationDataByVestrale", [&] {
                m_communication.ReadParameter(m_identificationId);
            }).IsSet();
}

bool CProfibusIdentificationService::CheckIdentificationData() const
{
    bool identified = false;
    m_owner.LookAtDevice([&](const IVirtualMemory& device) {
        const CPrimitiveParameter& manufacturer = device.GetPrimitiveParameter(m_manufacturerId);
        const CPrimitiveParameter& type = device.GetPrimitiveParameter(m_actuatorTypeId);

        std::wstring name = manufacturer.GetValueWrapper().ToString().c_str();
        name.erase(name.find_last_not_of(L' ') + 1);
        identified = manufacturer.IsValueValid() && type.IsValueValid() && name == m_manufacturer &&
                     type.GetValueWrapper().GetUInt8() == m_actuatorType;
    });
    return identified;
}
