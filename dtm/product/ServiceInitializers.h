#pragma once

#include "dtm/DeviceModel/common/IInitializer.h"

class CDeviceModelBase;
class CDownloadService;
class CUploadService;

/// Tells upload and download which of the actuator's records make up its stored configuration.
class CCommunicationServiceInitializer final : public IInitializer {
public:
    CCommunicationServiceInitializer(CUploadService& upload, CDownloadService& download)
        : m_upload(upload), m_download(download)
    {
    }

    void Initialize() override;

private:
    CUploadService& m_upload;
    CDownloadService& m_download;
};

/// Tells the identification service how the actuator is known.
class CDeviceModelServicesInitializer final : public IInitializer {
public:
    explicit CDeviceModelServicesInitializer(CDeviceModelBase& model) : m_model(model) {}

    void Initialize() override;

private:
    CDeviceModelBase& m_model;
};
