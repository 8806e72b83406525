#include "dtm/DeviceModel/documentation/UserInterfaceDocumentation.h"

#include "dtm/DeviceModel/communication/ICommunication.h"
#include "dtm/DeviceModel/documentation/DocumentVariable.h"
#include "dtm/DeviceModel/parameters/ParameterBase.h"
#include "dtm/DeviceModel/transfer/OnlineConsistencyService.h"
#include "dtm/DeviceModel/ui/IUIService.h"
#include "dtm/fdt/documents/Documentation.h"
#include "dtm/foundation/errors/Catch.h"
#include "dtm/foundation/text/Conversions.h"
#include "dtm/foundation/text/LanguageSupport.h"
#include "dtm/foundation/xml/XMLLoader.h"
#include "dtm/ports/IDTMHost.h"
#include "dtm/ports/IDTMNotification.h"
#include "dtm/ports/IDTMStatus.h"
#include "platform/text/Format.h"

namespace {

constexpr std::chrono::milliseconds kProgressInterval{1500};
constexpr std::int16_t kProgressStep = 1;

std::vector<ParameterId> CollectParameterIds(const xml::Node& view)
{
    std::vector<ParameterId> ids;
    for (const xml::Node& control : view.Elements()) {
        if (const auto id = text::TryParseInteger<ParameterId>(control.Attribute(L"tag"))) {
            ids.push_back(*id);
        }
    }
    return ids;
}

} // namespace

bool IsOnlineViewType(std::int32_t viewType)
{
    switch (static_cast<ViewType>(viewType)) {
    case ViewType::Default:
    case ViewType::Online:
    case ViewType::OnlineVariant4:
    case ViewType::OnlineVariant12:
        return true;
    default:
        return false;
    }
}

CUserInterfaceDocumentation::CUserInterfaceDocumentation(const Environment& environment, std::wstring progId,
                                                         bool upload)
    : m_environment(environment), m_progId(std::move(progId)), m_upload(upload)
{
}

void CUserInterfaceDocumentation::Write(CDocumentation& document)
{
    const std::unique_ptr<CProgressTicker> ticker = CProgressTicker::Create();
    ticker->Initialize(&m_environment.dtm.GetNotification());
    ticker->RunProgress(kProgressInterval, kProgressStep,
                        GetLanguageText(L"DOCUMENTATION_PREPARE_DOCUMENTATION_PROGRESS_TITLE"));
    try {
        const xml::Document layout = LoadXml(m_environment.ui.GetLayoutDescription(
            m_environment.dtm.GetUserInfo(), m_progId, m_environment.memory.GetMemoryId()));
        for (const xml::Node& entry : layout.SelectAll(L"//NavigationArea/Entry")) {
            WalkNavigationEntry(entry, document);
        }
    } catch (...) {
        ticker->Stop(true);
        RethrowCurrent(L"CDocumentationService::GetDocumentationForUserInterface");
    }
    ticker->Stop(true);
}

void CUserInterfaceDocumentation::WalkNavigationEntry(const xml::Node& entry, CDocumentation& document)
{
    const std::uint32_t viewId = CConversions::to_uint(entry.Attribute(L"assignedApplicationViewId"));
    const xml::Document layout = LoadXml(m_environment.ui.GetViewLayout(m_environment.dtm.GetUserInfo(), m_progId,
                                                                        m_environment.memory.GetMemoryId(), viewId));

    document.PushVariableList(entry.Attribute(L"label"));
    if (const xml::Node tabs =
            layout.Select(text::Format(L"//ApplicationArea/TabbedContainer[@viewId='%u']", viewId))) {
        for (const xml::Node& page : tabs.SelectAll(L"./GenericView")) {
            document.PushVariableList(page.Attribute(L"label"));
            WriteView(page, document);
            document.GetDocumentVariables();
        }
    } else {
        WriteView(layout.Select(text::Format(L"//ApplicationArea/GenericView[@viewId='%u']", viewId)), document);
        for (const xml::Node& subEntry : entry.SelectAll(L"./Entry")) {
            WalkNavigationEntry(subEntry, document);
        }
    }
    document.GetDocumentVariables();
}

void CUserInterfaceDocumentation::WriteView(const xml::Node& view, CDocumentation& document)
{
    const std::vector<ParameterId> ids = CollectParameterIds(view);
    if (m_upload && m_environment.dtm.GetStatus().HasCommunication()) {
        m_upload = UploadParametersForOnlinePrinting(ids);
    }
    for (const ParameterId id : ids) {
        InsertDocumentVariable(id, m_environment.memory, document, m_environment.logger);
    }
}

bool CUserInterfaceDocumentation::UploadParametersForOnlinePrinting(const std::vector<ParameterId>& ids) const
{
    const CBaseException failure = StoreAndLog(L"CDocumentationService::UploadParametersForOnlinePrinting", [&] {
        for (const ParameterId id : RegisterReads(m_environment.communication, ids)) {
            const CParameterBase* const parameter = m_environment.memory.FindParameter(id);
            if (parameter && parameter->GetKind() != ParameterKind::Image && parameter->IsDeviceTransferAllowed()) {
                m_environment.communication.ReadParameter(id);
            }
        }
    });
    if (failure.IsSet()) {
        m_environment.dtm.GetNotification().SignalError(GetLanguageText(L"ERROR_UPLOAD_PRINT"));
    }
    return !failure.IsSet();
}
