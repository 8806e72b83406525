/*
 * Writes a documentation that follows the navigation of a user interface. Write first flattens the
 * navigation entries and their layouts into an outline of Open, View and Close steps, then reads
 * the views' parameters from the device if an upload is wanted, and last turns the steps into
 * nested variable lists. Because the outline is plain data, the last stage needs neither the user
 * interface service nor the device and can run in a single hold of the set. A progress display
 * spans all stages.
 */
#include "dtm/DeviceModel/documentation/UserInterfaceDocumentation.h"

#include "dtm/DeviceModel/communication/ICommunication.h"
#include "dtm/DeviceModel/documentation/DocumentVariable.h"
#include "dtm/DeviceModel/parameters/ParameterBase.h"
#include "dtm/DeviceModel/transfer/OfflineSetOwner.h"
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

// Takes the view's direct children in their order and keeps duplicates. A tag that is no integer,
// such as a method's name, is passed over.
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
    // Any other number, also one that is no ViewType, counts as offline: the document then shows
    // the offline set and nothing is uploaded.
    default:
        return false;
    }
}

CUserInterfaceDocumentation::CUserInterfaceDocumentation(Environment environment, std::wstring progId, bool upload)
    : m_environment(std::move(environment)), m_progId(std::move(progId)), m_upload(upload)
{
}

void CUserInterfaceDocumentation::Write(CDocumentation& document)
{
    const std::unique_ptr<CProgressTicker> ticker = CProgressTicker::Create();
    ticker->Initialize(&m_environment.dtm.GetNotification());
    ticker->RunProgress(kProgressInterval, kProgressStep,
                        GetLanguageText(L"DOCUMENTATION_PREPARE_DOCUMENTATION_PROGRESS_TITLE"));
    try {
        const xml::Document layout = LoadXml(
            m_environment.ui.GetLayoutDescription(m_environment.dtm.GetUserInfo(), m_progId, m_environment.set));
        std::vector<Step> outline;
        for (const xml::Node& entry : layout.SelectAll(L"//NavigationArea/Entry")) {
            WalkNavigationEntry(entry, outline);
        }
        UploadParametersForOnlinePrinting(outline);
        // One hold of the set's owner for the whole document, as a function's documentation takes it: no transfer's
        // end falls between two of its values. The layouts are asked for and the device is read before, outside it.
        m_environment.look(
            [&](const IVirtualMemory& set) { WriteOutline(outline, set, document, m_environment.logger); });
    } catch (...) {
        // The progress has to be stopped on this path too, and before the rethrow, which leaves
        // the function.
        ticker->Stop(true);
        RethrowCurrent(L"CDocumentationService::GetDocumentationForUserInterface");
    }
    ticker->Stop(true);
}

// Adds the steps of one entry, and of its sub-entries by recursion, with a Close for each Open. An
// entry A with the tabs T1 and T2 gives Open A, Open T1, View, Close, Open T2, View, Close, Close.
void CUserInterfaceDocumentation::WalkNavigationEntry(const xml::Node& entry, std::vector<Step>& outline) const
{
    const std::uint32_t viewId = CConversions::to_uint(entry.Attribute(L"assignedApplicationViewId"));
    const xml::Document layout =
        LoadXml(m_environment.ui.GetViewLayout(m_environment.dtm.GetUserInfo(), m_progId, m_environment.set, viewId));

    outline.push_back({Step::Kind::Open, entry.Attribute(L"label")});
    // An entry with a tabbed container is documented by its pages, and its sub-entries are not
    // walked. Without one, the entry's single view comes first and the sub-entries nest below it.
    if (const xml::Node tabs =
            layout.Select(text::Format(L"//ApplicationArea/TabbedContainer[@viewId='%u']", viewId))) {
        for (const xml::Node& page : tabs.SelectAll(L"./GenericView")) {
            outline.push_back({Step::Kind::Open, page.Attribute(L"label")});
            outline.push_back({Step::Kind::View, {}, CollectParameterIds(page)});
            outline.push_back({Step::Kind::Close});
        }
    } else {
        const xml::Node view = layout.Select(text::Format(L"//ApplicationArea/GenericView[@viewId='%u']", viewId));
        outline.push_back({Step::Kind::View, {}, CollectParameterIds(view)});
        for (const xml::Node& subEntry : entry.SelectAll(L"./Entry")) {
            WalkNavigationEntry(subEntry, outline);
        }
    }
    outline.push_back({Step::Kind::Close});
}

// Uploads view by view. The first failure clears m_upload, so the later views are not read and the
// user sees one error message instead of one for each view. The document is written all the same,
// from what the set holds. Communication is checked again before each view, as it may end in
// between.
void CUserInterfaceDocumentation::UploadParametersForOnlinePrinting(const std::vector<Step>& outline)
{
    for (const Step& step : outline) {
        if (step.kind == Step::Kind::View && m_upload && m_environment.dtm.GetStatus().HasCommunication()) {
            m_upload = UploadParametersForOnlinePrinting(step.parameters);
        }
    }
}

bool CUserInterfaceDocumentation::UploadParametersForOnlinePrinting(const std::vector<ParameterId>& ids) const
{
    // Stays false if UnlessTransferring does not run the work because of a transfer. An exception
    // shows in the failure instead, so both are checked below.
    bool read = false;
    const CBaseException failure = StoreAndLog(L"CDocumentationService::UploadParametersForOnlinePrinting", [&] {
        // While a transfer moves values, what the exchanges read goes into its own image; so the device is read only
        // while none runs, and none begins until the reads are done.
        read = m_environment.offlineSet.UnlessTransferring([&] {
            std::vector<ParameterId> reads = RegisterReads(m_environment.communication, ids);
            // The set is held for this filter alone and released before the first read. Dropped
            // are ids that the set does not know, images, and parameters whose transfer is not
            // allowed.
            m_environment.look([&](const IVirtualMemory& set) {
                std::erase_if(reads, [&](ParameterId id) {
                    const CParameterBase* const parameter = set.FindParameter(id);
                    return !parameter || parameter->GetKind() == ParameterKind::Image ||
                           !parameter->IsDeviceTransferAllowed();
                });
            });
            for (const ParameterId id : reads) {
                m_environment.communication.ReadParameter(id);
            }
        });
    });
    if (failure.IsSet() || !read) {
        m_environment.dtm.GetNotification().SignalError(GetLanguageText(L"ERROR_UPLOAD_PRINT"));
    }
    return read && !failure.IsSet();
}

// Variables go into the list opened last, so the nesting of the document rests on the balanced
// steps of WalkNavigationEntry. A view whose parameters are all left out by InsertDocumentVariable
// still gets its list.
void CUserInterfaceDocumentation::WriteOutline(const std::vector<Step>& outline, const IVirtualMemory& set,
                                               CDocumentation& document, IDeviceModelLogger& logger)
{
    for (const Step& step : outline) {
        switch (step.kind) {
        case Step::Kind::Open:
            document.PushVariableList(step.label);
            break;
        case Step::Kind::View:
            for (const ParameterId id : step.parameters) {
                InsertDocumentVariable(id, set, document, logger);
            }
            break;
        case Step::Kind::Close:
            // Ends the innermost list, so that the next step continues in the one around it.
            document.GetDocumentVariables();
            break;
        }
    }
}
