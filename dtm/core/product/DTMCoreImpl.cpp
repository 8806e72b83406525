// The life of CDTMCoreImpl, the frames of its bodies, and its smaller hooks.
#include "dtm/core/product/DTMCoreImpl.h"

#include "dtm/DeviceModel/communication/CommunicationService.h"
#include "dtm/DeviceModel/transfer/OfflineSetOwner.h"
#include "dtm/core/product/Product.h"
#include "dtm/core/product/ProductLog.h"
#include "dtm/fdt/documents/DeviceType.h"
#include "dtm/foundation/errors/Catch.h"
#include "dtm/foundation/log/Logger.h"
#include "dtm/foundation/text/LanguageSupport.h"
#include "dtm/foundation/xml/XMLUtilities.h"
#include "dtm/product/ProfibusDeviceModel.h"
#include "dtm/product/ProfibusExportService.h"
#include "platform/com/Bstr.h"
#include "platform/com/Guard.h"
#include "platform/system/Paths.h"

// A new bus address counts from the next connection, whenever it comes; one that stands keeps its own.
CDTMCoreImpl::CDTMCoreImpl()
    : m_busInfo([this](const CMasterSlaveBusInfo& bus) { TargetSlave(bus); }),
      m_deviceModel(std::make_unique<CProfibusDeviceModel>())
{
    // The access objects are chained: the PA utilities work through the DPV1 access, which works
    // through the communication provider.
    m_dpv1Access.SetCommunicationProvider(m_communicationProvider);
    m_paUtilities.SetDPV1Access(m_dpv1Access);
    m_paUtilities.SetNotification(GetNotification());
}

CDTMCoreImpl::~CDTMCoreImpl() = default;

bool CDTMCoreImpl::Initialize(HMODULE module)
{
    // The language and logger hooks build their paths from this directory, so it is set before the
    // base takes over.
    m_moduleDirectory = GetModuleDirectory(module);
    return CDTMBase::Initialize(module);
}

void CDTMCoreImpl::StopWork()
{
    // The exchange lets one caller through, so a repeated call does nothing. The flag is set
    // before the worker is stopped, and from then on RunSatellite turns new calls away.
    if (!m_terminating.exchange(true)) {
        Try(Here(), [&] { StopWorkerForGood(); });
    }
}

std::wstring CDTMCoreImpl::GetDeviceIconPath() const
{
    return CombinePath(m_moduleDirectory, Product::kIconFile);
}

// ---- The frames of the bodies ---------------------------------------------------------------------------------------

HRESULT CDTMCoreImpl::RunSatellite(const CLocation& method, const std::function<void()>& work) noexcept
{
    // No entry record: the views call these several times a second.
    const bool done = Try(method, [&] {
        // Thrown inside Try, so a call before the set-up or after the stop ends like any other
        // failure of the work, as E_FAIL.
        if (!m_isSetUp || m_terminating) {
            throw CBaseException(method, ErrorCode::NotInitialized);
        }
        work();
    });
    return done ? S_OK : E_FAIL;
}

HRESULT CDTMCoreImpl::AnswerFlag(const CLocation& method, VARIANT_BOOL* result,
                                 const std::function<bool()>& work) noexcept
{
    return com::Guard([&] {
        // The out pointer is resolved before the work starts, so work with side effects does not
        // run when there is nowhere to put its answer.
        VARIANT_BOOL& answer = com::Out(result);
        return RunSatellite(method, [&] { answer = com::ToVariantBool(work()); });
    });
}

HRESULT CDTMCoreImpl::AnswerText(const CLocation& method, BSTR* result,
                                 const std::function<std::wstring()>& work) noexcept
{
    return com::Guard([&] {
        BSTR& answer = com::Out(result);
        std::wstring text;
        const HRESULT outcome = RunSatellite(method, [&] { text = work(); });
        // The BSTR is made only after success, and Detach hands its ownership to the caller. It
        // happens outside RunSatellite but inside the guard, so a failed allocation still comes
        // back as an HRESULT.
        if (SUCCEEDED(outcome)) {
            answer = com::Bstr(text).Detach();
        }
        return outcome;
    });
}

void CDTMCoreImpl::Notify(NotificationKind kind, std::wstring_view text)
{
    GetUIManager().NotifyAllControls(kind, text);
}

// ---- The device model -----------------------------------------------------------------------------------------------

CProfibusDeviceModel& CDTMCoreImpl::Model() const
{
    // The model exists from the constructor on, but its services count as usable only once the
    // set-up is complete, so the flag is tested and not the pointer.
    if (!m_isSetUp) {
        throw CBaseException(Here(), ErrorCode::NotInitialized);
    }
    return *m_deviceModel;
}

IDataSetState* CDTMCoreImpl::Callback_GetDataSet()
{
    // Goes past Model() and its check, so it does not throw before the set-up.
    return m_deviceModel->GetOfflineSetOwner();
}

ICommunicationOptimizer* CDTMCoreImpl::Optimizer() const
{
    // Answers null before the set-up where Model() would throw, so callers must test the pointer.
    return m_isSetUp ? m_deviceModel->GetCommunicationService()->GetOptimizer() : nullptr;
}

COnlineSetOwner& CDTMCoreImpl::OnlineSet() const
{
    return *Model().GetOnlineSetOwner();
}

CProfibusExportService* CDTMCoreImpl::FindExportService() const
{
    // Null both when the model has no export service and when it has one of another type;
    // ExportService turns either case into NotInitialized.
    return dynamic_cast<CProfibusExportService*>(m_deviceModel->GetExportService());
}

CProfibusExportService& CDTMCoreImpl::ExportService() const
{
    CProfibusExportService* const service = FindExportService();
    return service ? *service : throw CBaseException(Here(), ErrorCode::NotInitialized);
}

// ---- Hooks ----------------------------------------------------------------------------------------------------------

void CDTMCoreImpl::Callback_SetLanguage(std::wstring_view languageId)
{
    CLanguageSupport& language = GetLanguageSupport();
    // Setting the current language again neither reads the file nor makes the frame fetch its
    // functions anew.
    if (languageId != language.GetLanguageCode()) {
        language.SetLanguageFromFile(CombinePath(GetDtmDirectory(), Product::kLanguageFile), languageId);
        GetNotification().SignalFunctionChanged();
    }
}

bool CDTMCoreImpl::Callback_IsDeviceTypeAccepted(const CDeviceType& deviceType)
{
    // A parser may let namespaces pass that cannot be copied, and then no parameter document could ever be built.
    return deviceType.GetVerInfo_Name() == Product::kDeviceTypeName &&
           SUCCEEDED(com::Guard([&] { deviceType.GetNode(); }));
}

GUID CDTMCoreImpl::Callback_GetClassID() const
{
    return Product::kClassId;
}

void CDTMCoreImpl::Callback_ConfigureLogger()
{
    ConfigureProductLog(GetLogger(), GetDtmDirectory(), GetUserLogDirectory());
}

bool CDTMCoreImpl::Callback_SetCommunication()
{
    // Both are reset before anything can fail. A new channel may lead to another device, so an
    // earlier identity verdict must not outlive it, and readiness stays false until each step
    // below has succeeded.
    m_communicationReady = false;
    m_identityState = IdentityState::Unchecked;
    m_communicationReady = Try(L"", [&] {
        m_communicationProvider.Initialize(&GetStatus());
        m_communicationProvider.GetResponseBuffer().SetMessagePumping(true);
        // The bus address may have been set long before the channel came, so it is applied again
        // here. An address that is no slave's does not fail this step by itself: TargetSlave then
        // refuses connections and gives the reason.
        TargetSlave(m_busInfo.Get());
    });
    return m_communicationReady;
}

void CDTMCoreImpl::TargetSlave(const CMasterSlaveBusInfo& bus)
{
    // A stored project may hold an address that is no slave's. The device is not sought at another one.
    if (const auto address = bus.FindSlaveAddress()) {
        // Reached from the bus info's callback as well as from Callback_SetCommunication, so a
        // change of address takes effect without a new channel.
        m_paUtilities.SetBusAddress(*address);
    } else {
        m_paUtilities.RefuseConnections(bus.WhyNoSlaveAddress());
    }
}

void CDTMCoreImpl::Callback_AdjustFunctions(const xml::Document& functions, OperationPhase)
{
    // Without communication the online function is shown as disabled. With it the document is left
    // as it came, so nothing here enables the function again.
    if (!GetStateMachine().HasCommunication()) {
        const std::wstring status =
            L"//StandardFunction[@functionId='" + text::ToString(Product::kOnlineFunction) + L"']/Status";
        CXMLUtilities::SetAttributeValue(functions, status, L"enabled", false);
    }
}
