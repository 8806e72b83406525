#pragma once

class CDownloadService;
class CParameters;
class CUploadService;
class IContainerServices;

/// Gathers what it takes to bring the data set and the device into line. It does nothing itself.
struct CSynchroniseService {
    CParameters& parameters;
    IContainerServices& container;
    CDownloadService& download;
    CUploadService& upload;
};
