#pragma once

#include "dtm/DeviceModel/startup/DeviceModelBase.h"

class CProfibusCommunicationService;
class CProfibusPAUtilities;

/// The actuator's device model: its parameters and records, reached over PROFIBUS DP-V1.
class CProfibusDeviceModel final : public CDeviceModelBase {
public:
    /// The start-up, to be run once. Neither the DTM nor the access is owned, and without one of them the model stays
    /// without services. A failure is thrown as CBaseException.
    void InitializeWithDTM(IDTMHost* dtm, CProfibusPAUtilities* access, UIServiceKind kind,
                           std::wstring_view offlineProgId, std::wstring_view onlineProgId);

private:
    std::unique_ptr<CCommunicationService> Callback_CreateCommunicationLayer() override;
    std::unique_ptr<IIdentificationService> Callback_CreateIdentificationService() override;
    MethodLayer Callback_CreateMethodLayer() override;
    std::unique_ptr<IExportService> Callback_CreateExportService(IDTMHost& dtm) override;
    std::unique_ptr<IParameterDescriptionBuilder> Callback_CreateParameterDescriptionBuilder() override;
    void Callback_RunInitializers() override;

    CProfibusCommunicationService& Communication() const;
};
