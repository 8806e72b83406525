/*
 * Keeps the registered documentation of functions in two maps, one for finished texts and one for
 * sections or user interface views, and builds the printable document on request. GetDocumentation
 * looks for a finished text first and otherwise hands the registration to Build, which writes the
 * document's head and then either the sections or, through CUserInterfaceDocumentation, the views.
 * Values are read through the owner of the offline or the online set. Failures while building come
 * together in GetDocumentation, which logs them and signals the frame.
 */
#include "dtm/DeviceModel/documentation/DocumentationService.h"

#include "dtm/DeviceModel/common/CommonServices.h"
#include "dtm/DeviceModel/communication/OnlineSetOwner.h"
#include "dtm/DeviceModel/documentation/DocumentVariable.h"
#include "dtm/DeviceModel/documentation/UserInterfaceDocumentation.h"
#include "dtm/DeviceModel/transfer/OfflineSetOwner.h"
#include "dtm/fdt/documents/DeviceType.h"
#include "dtm/fdt/documents/Documentation.h"
#include "dtm/fdt/functions/FunctionManager.h"
#include "dtm/foundation/errors/Catch.h"
#include "dtm/foundation/text/Conversions.h"
#include "dtm/foundation/text/LanguageSupport.h"
#include "dtm/foundation/xml/XMLLoader.h"
#include "dtm/foundation/xml/XMLUtilities.h"
#include "dtm/ports/IDTMHost.h"
#include "dtm/ports/IDTMNotification.h"
#include "dtm/ports/IDTMStatus.h"
#include "platform/text/Format.h"

namespace {

// Replaces each character above 127 by a decimal reference: U+00E4 becomes &#228;. A surrogate
// pair is first joined into one code point: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 =
// 0x1F600, written as &#128512;.
std::wstring WithCharacterReferences(std::wstring_view document)
{
    constexpr wchar_t kLastAscii = 127;
    constexpr unsigned kFirstSupplementary = 0x10000;
    constexpr unsigned kSurrogateBits = 10;

    std::wstring ascii;
    for (std::size_t at = 0; at < document.size(); ++at) {
        unsigned character = document[at];
        // A reference to half of a pair is not XML.
        if (at + 1 < document.size() && IS_SURROGATE_PAIR(document[at], document[at + 1])) {
            // The increment consumes the low half, so the loop does not meet it again as a
            // character of its own.
            character = kFirstSupplementary + ((character - HIGH_SURROGATE_START) << kSurrogateBits) +
                        (document[++at] - LOW_SURROGATE_START);
        }
        ascii += character > kLastAscii ? text::Format(L"&#%u;", character) : std::wstring(1, document[at]);
    }
    return ascii;
}

} // namespace

CDocumentationService::CDocumentationService(ICommonServices& services, COfflineSetOwner& offlineSet,
                                             COnlineSetOwner& onlineSet, IDTMHost& dtm, ICommunication& communication)
    : m_services(services), m_offlineSet(offlineSet), m_onlineSet(onlineSet), m_dtm(dtm), m_communication(communication)
{
}

// Runs the work and turns an exception into a log entry. A CBaseException adds its details to the
// entry; anything else is logged with the text alone.
template <class Work>
bool CDocumentationService::LogFailure(const wchar_t* text, Work&& work) const
{
    try {
        work();
        return true;
    } catch (const CBaseException& failure) {
        LogError(text, failure.GetDetails());
    } catch (...) {
        LogError(text);
    }
    return false;
}

void CDocumentationService::RequestPrint(FunctionId function) const
{
    LogFailure(L"Error requesting printing.", [&] {
        // Has to come before the signal: an exception from this check is what keeps the print
        // request from being sent.
        m_dtm.GetFunctionManager().CheckFunctionAvailable(function, true);
        m_dtm.GetNotification().SignalPrint(function, true);
    });
}

bool CDocumentationService::RegisterUserDocumentation(FunctionId function, std::wstring_view text)
{
    // Stays false both when the function already has a text, which is then kept, and when the
    // registration throws.
    bool added = false;
    LogFailure(L"Error registering function documentation.",
               [&] { added = m_userDocumentation.try_emplace(function, text).second; });
    return added;
}

bool CDocumentationService::UnregisterUserDocumentation(FunctionId function)
{
    // From here on GetDocumentation falls back to the function's sections or views, and a new text
    // can be registered.
    return m_userDocumentation.erase(function) != 0;
}

bool CDocumentationService::RegisterFunctionDocumentation(FunctionId function, std::wstring_view name,
                                                          std::wstring_view title)
{
    // Both kinds of registration share this map, so whichever comes first for a function holds.
    // The missing view type is what makes Build document the sections.
    return m_functions.try_emplace(function, CDMDocumentation(name, title), std::nullopt).second;
}

bool CDocumentationService::RegisterUserInterfaceDocumentation(FunctionId function, std::int32_t viewType,
                                                               std::wstring_view name, std::wstring_view title)
{
    // With a view type set, Build takes the name from the sections object and the contents from
    // the views. Sections and parameters can still be added, but they do not appear in the
    // document.
    return m_functions.try_emplace(function, CDMDocumentation(name, title), viewType).second;
}

CDMDocumentation* CDocumentationService::FindSections(FunctionId function)
{
    const auto found = m_functions.find(function);
    // A map's elements stay in place, so this pointer survives later registrations. A section
    // found through it does not have that stability, since the sections lie in a vector.
    return found != m_functions.end() ? &found->second.sections : nullptr;
}

CDocumentSection* CDocumentationService::FindSection(FunctionId function, SectionId section)
{
    CDMDocumentation* const sections = FindSections(function);
    return sections ? sections->FindSection(section) : nullptr;
}

bool CDocumentationService::AddDocumentationSection(SectionId section, std::wstring_view title, FunctionId function)
{
    CDMDocumentation* const sections = FindSections(function);
    return sections && sections->AddSection(section, title);
}

bool CDocumentationService::RemoveDocumentationSection(SectionId section, FunctionId function)
{
    CDMDocumentation* const sections = FindSections(function);
    return sections && sections->RemoveSection(section);
}

bool CDocumentationService::AddSectionParameter(ParameterId id, FunctionId function, SectionId section)
{
    if (CDocumentSection* const found = FindSection(function, section)) {
        found->parameters.push_back(id);
    }
    // Reports whether the function is known, not whether the parameter was added;
    // RemoveSectionParameter below does report a missing section.
    return m_functions.contains(function);
}

bool CDocumentationService::RemoveSectionParameter(ParameterId id, FunctionId function, SectionId section)
{
    CDocumentSection* const found = FindSection(function, section);
    if (found) {
        // Removes every occurrence of the id. The answer is true even if the section did not
        // contain it.
        std::erase(found->parameters, id);
    }
    return found != nullptr;
}

bool CDocumentationService::SetDefaultSectionTitle(std::wstring_view title, FunctionId function)
{
    if (CDocumentSection* const found = FindSection(function, kDefaultSection)) {
        found->title = title;
    }
    return m_functions.contains(function);
}

std::wstring CDocumentationService::GetDocumentation(FunctionId function, bool uploadBeforePrinting) const
{
    if (const auto user = m_userDocumentation.find(function); user != m_userDocumentation.end()) {
        try {
            // Validation has no say in the result: a text that fails it is logged and still
            // returned as registered.
            LoadXml(user->second, kValidate);
        } catch (const CBaseException&) {
            LogError(L"Failed to validate user documentation XML");
        }
        return user->second;
    }

    std::wstring documentation;
    // The result is assigned once Build has returned, so a failure leaves it empty. A function
    // without a registration also gives the empty text, but counts as no failure and signals
    // nothing to the frame.
    const CBaseException failure = StoreAndLog(L"CDocumentationService::GetDocumentation", [&] {
        if (const auto registered = m_functions.find(function); registered != m_functions.end()) {
            documentation = Build(function, registered->second, uploadBeforePrinting);
        }
    });
    if (failure.IsSet()) {
        m_dtm.GetNotification().SignalError(GetLanguageText(L"DOCUMENTATION_SERVICE_CONSTRUCTING_ERROR"));
    }
    return documentation;
}

std::wstring CDocumentationService::GetDocumentationForFunctionCall(std::wstring_view functionCall,
                                                                    bool uploadBeforePrinting) const
{
    try {
        const FunctionId function = CConversions::to_int(CXMLUtilities::GetAttributeValue(
            LoadXml(functionCall, kValidate), L"//FDTFunctionCall", L"func:functionId"));
        // The references are applied to the final text, so they cover a text handed over by a user
        // interface as well as a built one.
        return WithCharacterReferences(GetDocumentation(function, uploadBeforePrinting));
    } catch (...) {
        return {};
    }
}

std::wstring CDocumentationService::Build(FunctionId function, const FunctionDocumentation& registered,
                                          bool uploadBeforePrinting) const
{
    const CDeviceType& type = m_dtm.GetDeviceType();
    const std::wstring& name = registered.sections.GetName();
    CDocumentation document;
    // The root list bears the name of the device type, which unlike the instance's tag the frame cannot change.
    document.CreateDocument(name.empty() ? type.GetVerInfo_Name() + L" " + type.GetVerInfo_Version() : name,
                            type.GetVerInfo_Name(), type.GetVerInfo_Vendor(), type.GetVerInfo_Version(),
                            type.GetVerInfo_Date(false), type.GetVerInfo_Name());
    if (!registered.viewType) {
        BuildFunctionDocumentation(document, registered.sections);
        return document.GetXML();
    }

    // Checked this late because documentation by sections needs no user interface service. The
    // exception ends in GetDocumentation, which reports it to the frame.
    if (!m_ui) {
        throw CBaseException(L"CDocumentationService::GetDocumentationForUserInterface", ErrorCode::NotInitialized);
    }
    const bool online = IsOnlineViewType(*registered.viewType);
    // Binds the choice of the owner once, so that the writer need not know which set it reads. The
    // set's name passed below depends on the same flag and has to agree with it.
    const CUserInterfaceDocumentation::Look look = [this, online](const auto& see) {
        if (online) {
            m_onlineSet.LookAtShown(see);
        } else {
            m_offlineSet.Read(see);
        }
    };
    const CFunctionManager& functions = m_dtm.GetFunctionManager();
    CUserInterfaceDocumentation({m_dtm, *m_ui, m_communication, m_services.GetLogger(), m_offlineSet,
                                 online ? kOnlineMemory : kOfflineMemory, look},
                                functions.FindActiveXProgId(functions.GetFunctionCall(function, false)),
                                uploadBeforePrinting && online)
        .Write(document);
    return document.GetXML();
}

void CDocumentationService::BuildFunctionDocumentation(CDocumentation& document, const CDMDocumentation& sections) const
{
    // One hold of the owner for the whole document, as the export takes it: no transfer's end falls between two
    // of its values.
    m_offlineSet.Read([&](const IVirtualMemory& offline) { BuildSections(document, sections, offline); });
}

void CDocumentationService::BuildSections(CDocumentation& document, const CDMDocumentation& sections,
                                          const IVirtualMemory& offline) const
{
    // A single section writes straight into the root list, while two or more get a list each.
    const bool nested = sections.GetSections().size() > 1;
    for (const CDocumentSection& section : sections.GetSections()) {
        if (nested) {
            // The fallback title is for the default section; another section without a title gets
            // a list with an empty label.
            document.PushVariableList(section.id == kDefaultSection && section.title.empty() ? L"General"
                                                                                             : section.title);
        } else if (!section.title.empty()) {
            // Here the section has no list of its own, so its title replaces the name that
            // CreateDocument gave the root list.
            CXMLUtilities::SetAttributeValue(document.GetDocument(), L"/FDT/DocumentVariables", L"fdt:name",
                                             section.title);
        }
        for (const ParameterId id : section.parameters) {
            // InsertDocumentVariable takes the memory's own lock inside the owner's hold, so the
            // order is owner first, then memory.
            InsertDocumentVariable(id, offline, document, m_services.GetLogger());
        }
        // Called for its effect, not its result: it ends the section's list, as a Close step does
        // in WriteOutline, so that the next one does not land inside it.
        document.GetDocumentVariables();
    }
}

void CDocumentationService::LogError(const std::wstring& text, const std::wstring& details) const
{
    m_services.GetLogger().Log(ModelLogLevel::Error, text, details);
}
