#pragma once

#include "dtm/DeviceModel/common/CommonServices.h"
#include "dtm/DeviceModel/memory/Parameters.h"

#include <functional>
#include <memory>
#include <string>

class CBaseLibraryInterfaces;
class CCommunicationService;
class CDocumentationService;
class CDownloadService;
class CLocation;
class CMethodEnvironment;
class CObserveService;
class COfflineSetOwner;
class COnlineConsistencyService;
class COnlineSetOwner;
class COperations;
class CPersistenceService;
class CUploadService;
class CSetWithImages;
class IDTMHost;
class IExportService;
class IIdentificationService;
class IParameterDescriptionBuilder;
class IUIService;
struct CSynchroniseService;

/// Where the layouts of generated views come from.
enum class UIServiceKind : std::int32_t { LayoutFile = 0, MenuBuilder = 1 };

/// Owns the two parameter sets and every service around them, and builds them in the order of their needs. A bus and
/// a product fill in the hooks.
class CDeviceModelBase {
public:
    CDeviceModelBase(const CDeviceModelBase&) = delete;
    CDeviceModelBase& operator=(const CDeviceModelBase&) = delete;
    virtual ~CDeviceModelBase();

    CParameters& GetParameters() { return m_parameters; }
    ICommonServices& GetCommonServices() { return m_commonServices; }

    // Each of these is null until the start-up has created it.
    CCommunicationService* GetCommunicationService() const { return m_communication.get(); }
    COnlineSetOwner* GetOnlineSetOwner() const { return m_onlineSetOwner.get(); }
    IIdentificationService* GetIdentificationService() const { return m_identification.get(); }
    COfflineSetOwner* GetOfflineSetOwner() const { return m_offlineSetOwner.get(); }
    CUploadService* GetUploadService() const { return m_upload.get(); }
    CDownloadService* GetDownloadService() const { return m_download.get(); }
    CSynchroniseService* GetSynchroniseService() const { return m_synchronise.get(); }
    CObserveService* GetObserveService() const { return m_observe.get(); }
    CDocumentationService* GetDocumentationService() const { return m_documentation.get(); }
    CPersistenceService* GetPersistenceService() const { return m_persistence.get(); }
    COperations* GetOperations() const { return m_operations.get(); }
    IExportService* GetExportService() const { return m_export.get(); }
    IUIService* GetUIService() const { return m_ui.get(); }
    COnlineConsistencyService* GetOnlineConsistencyService() const { return m_consistency.get(); }

protected:
    /// The layout file lies in the DTM's folder, and is read only for UIServiceKind::LayoutFile.
    explicit CDeviceModelBase(std::wstring layoutFileName = {});

    void SetBaseLibraryInterfaces(std::unique_ptr<CBaseLibraryInterfaces> interfaces);
    CBaseLibraryInterfaces* GetBaseLibraryInterfaces() const { return m_interfaces.get(); }

    /// The start-up, to be run once. A failure is logged, shown in the frame and thrown as CBaseException; the services
    /// that were created before it stay.
    void Initialize(IDTMHost* dtm, UIServiceKind kind, std::wstring_view offlineProgId, std::wstring_view onlineProgId);

    void LogInfo(const std::wstring& text);

    /// The method layer, and the environment in which it works.
    struct MethodLayer {
        std::unique_ptr<CMethodEnvironment> environment;
        std::unique_ptr<COperations> operations;
    };

private:
    // The hooks, in the order in which they are called. Only the first must create something.
    virtual std::unique_ptr<CCommunicationService> Callback_CreateCommunicationLayer() = 0;
    virtual std::unique_ptr<IIdentificationService> Callback_CreateIdentificationService() = 0;
    virtual MethodLayer Callback_CreateMethodLayer() = 0;
    virtual std::unique_ptr<IExportService> Callback_CreateExportService(IDTMHost& dtm) = 0;
    virtual std::unique_ptr<IParameterDescriptionBuilder> Callback_CreateParameterDescriptionBuilder() = 0;
    /// Fills the sets and the command store from the product's tables.
    virtual void Callback_RunInitializers() = 0;

    void CreateCore(std::wstring_view offlineProgId, std::wstring_view onlineProgId);
    void CreateCommunicationService();
    void CreateIdentificationService();
    void CreateFDTServices(IDTMHost& dtm);
    void CreateOperations(IDTMHost& dtm);
    void CreateExportService(IDTMHost& dtm);
    void CreateUIService(UIServiceKind kind, IDTMHost& dtm);
    void FinishParameterSets();
    void CreateOnlineConsistencyService();

    /// A step whose failure the user is told of, before it is passed on.
    void RunReported(const CLocation& location, IDTMHost& dtm, const wchar_t* logText, const wchar_t* messageKey,
                     const std::function<void()>& step);

    // Each member may refer to those above it, which outlive it.
    const std::wstring m_layoutFileName;
    CCommonServices m_commonServices;
    CParameters m_parameters;
    std::unique_ptr<CBaseLibraryInterfaces> m_interfaces;
    // The sets' makers, which hand each set's images to its owner alone.
    std::unique_ptr<CSetWithImages> m_onlineSet;
    std::unique_ptr<CSetWithImages> m_offlineSet;
    std::unique_ptr<CCommunicationService> m_communication;
    std::unique_ptr<COnlineSetOwner> m_onlineSetOwner;
    std::unique_ptr<IIdentificationService> m_identification;
    std::unique_ptr<COfflineSetOwner> m_offlineSetOwner;
    std::unique_ptr<CUploadService> m_upload;
    std::unique_ptr<CDownloadService> m_download;
    std::unique_ptr<CSynchroniseService> m_synchronise;
    std::unique_ptr<CObserveService> m_observe;
    std::unique_ptr<CDocumentationService> m_documentation;
    std::unique_ptr<CPersistenceService> m_persistence;
    std::unique_ptr<CMethodEnvironment> m_methodEnvironment;
    std::unique_ptr<COperations> m_operations;
    std::unique_ptr<IExportService> m_export;
    std::unique_ptr<IUIService> m_ui;
    std::unique_ptr<COnlineConsistencyService> m_consistency;
};
