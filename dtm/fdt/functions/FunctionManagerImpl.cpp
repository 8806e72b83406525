#include "dtm/fdt/functions/FunctionManagerImpl.h"

#include "dtm/foundation/errors/Catch.h"
#include "dtm/foundation/text/LanguageSupport.h"
#include "dtm/foundation/xml/XMLLoader.h"
#include "dtm/foundation/xml/XMLUtilities.h"
#include "dtm/ports/IDTMBaseCallback.h"
#include "dtm/ports/IDTMNotification.h"
#include "platform/com/Guid.h"

namespace {

constexpr std::wstring_view kFunctionCallNamespace = L"x-schema:DTMFunctionCallSchema.xml";

constexpr std::wstring_view kFunctionsTemplate =
    L"<FDT xmlns='x-schema:DTMFunctionsSchema.xml' xmlns:fdt='x-schema:FDTDataTypesSchema.xml' "
    L"xmlns:appId='x-schema:FDTApplicationIdSchema.xml' >\t"
    L"<Functions label='{dtmFunctions}' fdt:name='' help=''>\t"
    L"</Functions></FDT>";

constexpr std::wstring_view kFunctionCallTemplate =
    L"<?xml version='1.0'?>\t\t "
    L"<FDT xmlns='x-schema:DTMFunctionCallSchema.xml' xmlns:func='x-schema:DTMFunctionsSchema.xml' "
    L"xmlns:appId='x-schema:FDTApplicationIdSchema.xml' xmlns:ops='x-schema:FDTOperationPhaseSchema.xml' >\t\t "
    L"<FDTFunctionCall func:functionId='' ops:operationPhase='' />\t\t "
    L"</FDT>";

std::wstring PathOfFunction(long id)
{
    return L"//*[@functionId='" + text::ToString(id) + L"']";
}

std::wstring GetApplicationIdLabel(StandardFunction applicationId)
{
    if (applicationId == StandardFunction::None) {
        return GetLanguageText(L"fdtNotSupported");
    }
    const std::wstring key = StandardFunctionToString(applicationId);
    return key.empty() ? text::ToString(static_cast<int>(applicationId)) : GetLanguageText(key);
}

/// A function starts disabled. Its status is written whenever the frame asks for the document.
xml::Node AddFunctionElement(const xml::Node& list, std::wstring_view name, xml::AttributeList attributes)
{
    const xml::Node element = list.AddElementNS(name, xml::kDtmFunctions.uri, attributes);
    element.AddElement(
        L"Status",
        {{L"toggle", false}, {L"checked", false}, {L"hidden", false}, {L"enabled", false}, {L"separator", false}});
    return element;
}

void ListApplicationFunction(const xml::Node& list, CFunctionBase& function, std::wstring_view name, bool printable)
{
    function.SetLabel(name);
    const bool hasGui = dynamic_cast<const IFunctionActiveXInfo*>(&function) != nullptr;
    const xml::Node element = AddFunctionElement(
        list, L"Function",
        {{L"fdt:name", name}, {L"help", L""}, {L"printable", printable}, {L"label", L""}, {L"hasGUI", hasGui}});
    if (hasGui) {
        element.SetAttribute(L"resizable", true);
    }
    element.SetAttribute(L"functionId", function.GetId());
}

void AddApplicationId(const xml::Node& parent, StandardFunction applicationId)
{
    parent.AddElement(L"appId:ApplicationId", {{L"applicationId", StandardFunctionToString(applicationId)}});
}

void WriteStatus(const xml::Node& element, const IFunction& function, OperationPhase phase)
{
    element.SetValueAt(L"Status/@enabled", function.IsAvailable(phase));
    element.SetValueAt(L"Status/@visible", function.IsVisible());
    element.SetValueAt(L"Status/@checked", function.IsChecked());
    if (function.HasLabel()) {
        element.SetValueAt(L"./@label", function.GetLabel());
    }
    if (function.HasName()) {
        element.SetValueAt(L"./@fdt:name", function.GetName());
    }
}

bool ShowsAvailable(const xml::Node& element, bool printing)
{
    const auto isSet = [&](std::wstring_view xpath) { return element.ValueAt(xpath) == L"1"; };
    return printing ? isSet(L"./@printable") || isSet(L"./@printableStandardFunction") : isSet(L"./Status/@enabled");
}

std::wstring BuildFunctionCall(long id, OperationPhase phase, StandardFunction applicationId)
{
    const xml::Document document = LoadXml(kFunctionCallTemplate);
    const xml::Node call = document.Select(L"//FDTFunctionCall");
    call.SetAttributes({{L"func:functionId", id}, {L"ops:operationPhase", OperationPhaseToString(phase)}});
    if (applicationId != StandardFunction::None) {
        AddApplicationId(call, applicationId);
    }
    return document.Xml();
}

} // namespace

void CFunctionManagerImpl::Initialize(const IDTMStatus& status, IDTMNotification& notification, IUIManager& uiManager,
                                      IDTMBaseCallback* callback)
{
    m_status = &status;
    m_notification = &notification;
    m_uiManager = &uiManager;
    m_callback = callback;
    LoadTemplate(kFunctionsTemplate);
}

void CFunctionManagerImpl::LoadTemplate(std::wstring_view text)
{
    CDocumentHolder loaded;
    loaded.LoadTemplate(Here(), text);
    m_holder = loaded;
}

void CFunctionManagerImpl::LoadTemplateFromFile(std::wstring_view path)
{
    CDocumentHolder loaded;
    loaded.LoadTemplateFromFile(Here(), path);
    m_holder = loaded;
}

void CFunctionManagerImpl::RegisterFunction(std::unique_ptr<IFunction> function)
{
    const long id = function->GetId();
    if (m_functions.contains(id)) {
        throw CBaseException(Here(), ErrorCode::InvalidKey);
    }
    if (auto* base = dynamic_cast<CFunctionBase*>(function.get())) {
        base->SetDTMStatus(m_status);
    }
    m_functions.emplace(id, std::move(function));
}

void CFunctionManagerImpl::RemoveFunction(long id)
{
    for (const xml::Node& element : m_holder.Get().SelectAll(PathOfFunction(id))) {
        element.Remove();
    }
    m_functions.erase(id);
}

template <class Function, class... Arguments>
Function& CFunctionManagerImpl::Create(FunctionAvailability availability, Arguments&&... arguments)
{
    auto owner = std::make_unique<Function>(std::forward<Arguments>(arguments)...);
    Function& function = *owner;
    function.SetAvailability(availability);
    RegisterFunction(std::move(owner));
    return function;
}

xml::Node CFunctionManagerImpl::FunctionList() const
{
    const xml::Node list = m_holder.Get().Select(L"//Functions");
    if (!list || !m_uiManager) {
        throw com::Error(E_POINTER);
    }
    return list;
}

CFunctionBase& CFunctionManagerImpl::AddApplicationFunction(long id, std::wstring_view name,
                                                            FunctionAvailability availability, bool printable)
{
    const xml::Node list = FunctionList();
    auto& function = Create<CFunctionBase>(availability, id);
    ListApplicationFunction(list, function, name, printable);
    return function;
}

CFunctionActiveX& CFunctionManagerImpl::AddActiveXApplicationFunction(long id, std::wstring_view name,
                                                                      std::wstring_view progId,
                                                                      FunctionAvailability availability, bool printable)
{
    const xml::Node list = FunctionList();
    auto& function = Create<CFunctionActiveX>(availability, id, progId, *m_uiManager);
    ListApplicationFunction(list, function, name, printable);
    return function;
}

CFunctionActiveX& CFunctionManagerImpl::AddStandardFunction(long id, StandardFunction applicationId,
                                                            std::wstring_view progId, FunctionAvailability availability,
                                                            bool printable)
{
    const xml::Node list = FunctionList();
    auto& function = Create<CFunctionActiveX>(availability, id, progId, *m_uiManager);
    const xml::Node element = AddFunctionElement(list, L"StandardFunction",
                                                 {{L"fdt:name", GetApplicationIdLabel(applicationId)},
                                                  {L"help", L""},
                                                  {L"printableStandardFunction", printable},
                                                  {L"functionId", id}});
    AddApplicationId(element, applicationId);
    return function;
}

void CFunctionManagerImpl::SetDefaultFunction(long id)
{
    CXMLUtilities::SetAttributeValue(m_holder.Get(), L"//FDT", L"defaultFunctionId", id);
}

IFunction* CFunctionManagerImpl::FindFunction(long id) const
{
    const auto entry = m_functions.find(id);
    return entry != m_functions.end() ? entry->second.get() : nullptr;
}

long CFunctionManagerImpl::GetFunctionId(std::wstring_view functionCall)
{
    return PassOn(Here(), [&] {
        const xml::Document call = LoadXml(functionCall, kValidate, GetFdtNamespaceManager());
        GetXMLLoader().CheckNamespace(call, kFunctionCallNamespace);
        return com::Variant(call.ValueAt(L"//@func:functionId", L"0")).ToLong();
    });
}

OperationPhase CFunctionManagerImpl::GetOperationPhase(std::wstring_view operationState) const
{
    return PassOn(Here(), [&] {
        const xml::Document state = LoadXml(operationState, kNoValidation, GetFdtNamespaceManager());
        GetXMLLoader().CheckNamespace(state, xml::kOperationPhase.uri);
        return StringToOperationPhase(state.ValueAt(L"//@operationPhase"));
    });
}

std::wstring CFunctionManagerImpl::GetXML(std::wstring_view operationState)
{
    const CLocation location = L"CFunctionManagerImpl::GetXML";
    const xml::Document document = m_holder.Require(location);
    return PassOn(location, [&] {
        const OperationPhase phase = GetOperationPhase(operationState);
        UpdateFunctionStatus(phase);
        if (m_callback) {
            m_callback->Callback_AdjustFunctions(document, phase);
        }
        return document.Xml();
    });
}

void CFunctionManagerImpl::UpdateFunctionStatus(OperationPhase phase)
{
    for (const auto& [id, function] : m_functions) {
        for (const xml::Node& element : m_holder.Get().SelectAll(PathOfFunction(id))) {
            WriteStatus(element, *function, phase);
        }
    }
}

void CFunctionManagerImpl::CheckFunctionAvailable(long id, bool printing) const
{
    const CLocation location = Here();
    bool available = false;
    CatchAndLog(location, [&] {
        const xml::Node element = m_holder.Get().Select(PathOfFunction(id));
        available = element && ShowsAvailable(element, printing);
    });
    if (!available) {
        throw CBaseException(location, ErrorCode::FunctionNotFound, text::ToString(id));
    }
}

void CFunctionManagerImpl::ExecuteFunction(std::wstring_view invokeId, std::wstring_view functionCall)
{
    const long id = GetFunctionId(functionCall);
    CheckFunctionAvailable(id, false);
    IFunction* function = FindFunction(id);
    if (dynamic_cast<IFunctionActiveXInfo*>(function)) {
        throw CBaseException(Here(), ErrorCode::FunctionNotFound, text::ToString(id) + L" (is user interface!)");
    }
    if (auto* command = dynamic_cast<IFunctionCommand*>(function)) {
        command->Execute(invokeId, m_notification);
    } else {
        ExecuteInProduct(id, invokeId);
    }
}

void CFunctionManagerImpl::ExecuteInProduct(long id, std::wstring_view invokeId)
{
    const CLocation location = L"CFunctionManagerImpl::ExecuteFunction";
    bool handled = false;
    bool succeeded = false;
    CBaseException failure;
    try {
        succeeded = m_callback && m_callback->Callback_ExecuteFunction(id, invokeId, handled);
    } catch (...) {
        failure = CurrentException(location);
    }
    // The frame waits for the end of the function, however that came about.
    if (!handled && m_notification) {
        m_notification->SignalFunctionFinished(invokeId, succeeded);
    }
    if (failure.IsSet()) {
        failure.Rethrow(location);
    }
}

std::wstring CFunctionManagerImpl::FindActiveXProgId(std::wstring_view functionCall) const
{
    const auto* control = dynamic_cast<const IFunctionActiveXInfo*>(FindFunction(GetFunctionId(functionCall)));
    if (!control) {
        throw CBaseException(Here(), ErrorCode::FunctionNotFound, functionCall);
    }
    return control->GetProgId();
}

std::wstring CFunctionManagerImpl::FindActiveXClassId(std::wstring_view functionCall) const
{
    const std::wstring progId = FindActiveXProgId(functionCall);
    CLSID classId{};
    if (FAILED(CLSIDFromProgID(progId.c_str(), &classId))) {
        throw CBaseException(Here(), ErrorCode::InvalidActiveXProgId, progId);
    }
    return com::BareGuidText(classId);
}

std::wstring CFunctionManagerImpl::GetFunctionCall(long id, bool checkAvailable, OperationPhase phase,
                                                   StandardFunction applicationId) const
{
    if (checkAvailable) {
        CheckFunctionAvailable(id, false);
    }
    return BuildFunctionCall(id, phase, applicationId);
}

std::wstring CFunctionManagerImpl::GetPrintFunctionCall(long id, bool checkPrintable, OperationPhase phase,
                                                        StandardFunction applicationId) const
{
    if (checkPrintable) {
        CheckFunctionAvailable(id, true);
    }
    return BuildFunctionCall(id, phase, applicationId);
}
