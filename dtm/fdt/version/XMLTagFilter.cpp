#include "dtm/fdt/version/XMLTagFilter.h"

#include "dtm/foundation/errors/Catch.h"
#include "dtm/foundation/log/Logger.h"
#include "dtm/foundation/xml/XMLLoader.h"
#include "dtm/foundation/xml/XMLUtilities.h"
#include "dtm/ports/IDTMStatus.h"
#include "platform/text/Format.h"

#include <algorithm>

namespace {

constexpr std::wstring_view kParameterDocument = L"ParameterDocument";
constexpr std::wstring_view kInformationDocument = L"InformationDocument";
constexpr std::wstring_view kFunctionsDocument = L"FunctionsDocument";
constexpr std::wstring_view kDeviceType = L"fdt:DtmDeviceType";

constexpr std::wstring_view kFunction = L"Function";

// All of these came with FDT 1.2.1.

constexpr std::wstring_view kNewApplicationIds[] = {L"fdtIdentify", L"fdtCalibration", L"fdtMainOperation",
                                                    L"fdtNetworkManagement"};

// clang-format off
constexpr std::wstring_view kNewClassificationIds[] = {
    L"universal", L"analyser", L"remoteIO", L"analogCombinedIO", L"digitalCombinedIO", L"recorder", L"controller",
    L"angle", L"limitSwitch", L"converter", L"motor", L"switchboard", L"circuitBreaker", L"powerMonitoring",
    L"distributionPanel", L"contactor", L"protectionStarter", L"softStarter", L"drive", L"axisControl",
    L"motorControlCenter", L"controlValve", L"electrical", L"density", L"quality", L"speedOrRotaryFrequency",
    L"radiation", L"weightMass", L"distanceOrPositionPresence", L"pushButton", L"joystick", L"keypad", L"pilotLight",
    L"stackLight", L"display", L"combinedButtonsAndLights", L"operatorStation", L"generalInput", L"generalOutput",
    L"combinedInputOutput", L"relay", L"timer", L"scanner", L"programmableController",
};
// clang-format on

constexpr std::wstring_view kNewVariableDetails[] = {
    L"//fdt:SemanticInformation",
    L"//fdt:LowerRawValue|//fdt:UpperRawValue",
    L"//fdt:LowerRange/fdt:StringData|//fdt:LowerRange/fdt:TimeData|"
    L"//fdt:UpperRange/fdt:StringData|//fdt:UpperRange/fdt:TimeData",
};

/// What the attributes of a standard function are called on an ordinary one.
constexpr std::pair<std::wstring_view, std::wstring_view> kFunctionAttributes[] = {
    {L"printableStandardFunction", L"printable"},
    {L"resizableStandardFunction", L"resizable"},
};

bool IsOneOf(std::span<const std::wstring_view> list, std::wstring_view value)
{
    return std::ranges::find(list, value) != list.end();
}

} // namespace

std::wstring CXMLTagFilterBase::GetLogName() const
{
    return m_status.GetTag();
}

template <class Edit>
void CXMLTagFilterBase::EditAndLog(const CLocation& location, LogLevel level, Edit edit) const
{
    const std::wstring logName = GetLogName();
    CatchAndLog(
        location, [&] { LogAs(logName, level, location, edit()); }, logName);
}

void CXMLTagFilterBase::RemoveXMLAttribute(const xml::Node& element, std::wstring_view name, std::wstring_view document,
                                           LogLevel level) const
{
    EditAndLog(L"CXMLTagFilterBase::RemoveXMLAttribute", level, [&] {
        CXMLUtilities::RemoveXMLAttribute(element, name);
        return text::Format(LR"(Removed attribute "%s" from node "%s" in %s)", name, element.Name(), document);
    });
}

void CXMLTagFilterBase::RemoveXMLElement(const xml::Node& element, std::wstring_view document, LogLevel level) const
{
    EditAndLog(L"CXMLTagFilterBase::RemoveXMLElement", level, [&] {
        CXMLUtilities::RemoveXMLElement(element);
        return text::Format(LR"(Removed element "%s" from %s)", element.Name(), document);
    });
}

void CXMLTagFilterBase::ReplaceXMLElement(const xml::Node& oldElement, const xml::Node& newElement,
                                          std::wstring_view document, LogLevel level) const
{
    EditAndLog(L"CXMLTagFilterBase::ReplaceXMLElement", level, [&] {
        const xml::Node placed = CXMLUtilities::ReplaceXMLElement(oldElement, newElement);
        return text::Format(LR"(Replaced element "%s" with %s from %s)", oldElement.Name(), placed.Name(), document);
    });
}

template <class Edit>
void CXMLTagFilter_1_2::Rewrite(const CLocation& location, std::wstring& text, Edit edit) const
{
    const auto rewrite = [&] {
        const xml::Document document = LoadXml(text);
        edit(document);
        text = document.Xml();
    };
    CatchAndLog(location, rewrite, GetLogName());
}

void CXMLTagFilter_1_2::FilterParameterDocument(std::wstring& text) const
{
    Rewrite(Here(), text, [&](const xml::Document& document) {
        RemoveXMLAttribute(document.Select(L"//FDT"), L"fdt:modifiedInDevice", kParameterDocument, LogLevel::Info);
        FilterDeviceType(document.Select(L"//FDT/fdt:DtmDeviceType"));
        RemoveEach(document, L"//fdt:ChannelInformation", kParameterDocument);
        KeepOnlyFirst(document.SelectAll(L"//DtmDevice/BusInformation"));
        for (const xml::Node& busInformation : document.SelectAll(L"//BusInformation")) {
            FilterBusInformation(busInformation);
        }
        for (const std::wstring_view xpath : kNewVariableDetails) {
            RemoveEach(document, xpath, kParameterDocument);
        }
    });
}

void CXMLTagFilter_1_2::FilterInformationDocument(std::wstring& text) const
{
    Rewrite(Here(), text, [&](const xml::Document& document) {
        RemoveFirst(document, L"//DtmSchemaPaths", kInformationDocument);
        for (const std::wstring_view part : {L"release", L"build"}) {
            RemoveXMLAttribute(document.Select(L"//FDTVersion"), part, kInformationDocument, LogLevel::Info);
        }
        for (const xml::Node& deviceType : document.SelectAll(L"//DtmDeviceTypes/fdt:DtmDeviceType")) {
            FilterDeviceType(deviceType);
        }
    });
}

void CXMLTagFilter_1_2::FilterFunctionsDocument(std::wstring& text) const
{
    Rewrite(Here(), text, [&](const xml::Document& document) {
        RemoveXMLAttribute(document.Select(L"//FDT"), L"defaultFunctionId", kFunctionsDocument, LogLevel::Info);
        for (const xml::Node& group : document.SelectAll(L"//Functions|//StandardFunctions")) {
            RemoveXMLAttribute(group, L"moduleId", kFunctionsDocument, LogLevel::Info);
        }
        // Inner groups first: converting a group copies all that is in it.
        const std::vector<xml::Node> groups = document.SelectAll(L"//StandardFunctions");
        for (auto group = groups.rbegin(); group != groups.rend(); ++group) {
            ConvertStandardElement(*group, L"Functions");
        }
        for (const xml::Node& function : document.SelectAll(L"//StandardFunction")) {
            ConvertStandardElement(function, kFunction);
        }
        for (const xml::Node& id : document.SelectAll(L"//Function/appId:FDTApplicationIds/appId:ApplicationId")) {
            if (IsOneOf(kNewApplicationIds, id.Attribute(L"applicationId"))) {
                RemoveXMLElement(id, kFunctionsDocument, LogLevel::Warning);
            }
        }
    });
}

void CXMLTagFilter_1_2::FilterDeviceType(const xml::Node& deviceType) const
{
    if (!deviceType) {
        return;
    }
    const auto removeAttribute = [&](std::wstring_view name) {
        RemoveXMLAttribute(deviceType, name, kDeviceType, LogLevel::Info);
    };
    const auto filter = [&] {
        removeAttribute(L"deviceTypeInformationPath");
        if (IsOneOf(kNewClassificationIds, deviceType.Attribute(L"classificationId"))) {
            removeAttribute(L"classificationId");
        }
        removeAttribute(L"dtmDevTypeID");
        removeAttribute(L"dtmDevTypeIDVersion");
        RemoveEach(deviceType, L".//fdt:BusCategories/fdt:BusCategory/fdt:PhysicalLayer", kDeviceType);
        FilterDeviceIcons(deviceType);
        RemoveFirst(deviceType, L".//fdt:DtmDocuments", kDeviceType);
        RemoveEach(deviceType, L".//fdt:DeviceBitmap", kDeviceType);
        RemoveFirst(deviceType, L".//fdt:ClassificationIds", kDeviceType);
        RemoveFirst(deviceType, L".//fdt:DataSetFormats", kDeviceType);
        RemoveFirst(deviceType, L".//fdt:DeviceTypeVariants|.//fdt:DeviceTypeVariant", kDeviceType);
    };
    CatchAndLog(Here(), filter, GetLogName());
}

void CXMLTagFilter_1_2::RemoveEach(const xml::Node& root, std::wstring_view xpath, std::wstring_view document) const
{
    for (const xml::Node& element : root.SelectAll(xpath)) {
        RemoveXMLElement(element, document, LogLevel::Info);
    }
}

void CXMLTagFilter_1_2::RemoveFirst(const xml::Node& root, std::wstring_view xpath, std::wstring_view document) const
{
    if (const xml::Node element = root.Select(xpath)) {
        RemoveXMLElement(element, document, LogLevel::Info);
    }
}

void CXMLTagFilter_1_2::KeepOnlyFirst(const std::vector<xml::Node>& elements) const
{
    for (std::size_t index = 1; index < elements.size(); ++index) {
        RemoveXMLElement(elements[index], kParameterDocument, LogLevel::Warning);
    }
}

void CXMLTagFilter_1_2::FilterBusInformation(const xml::Node& busInformation) const
{
    RemoveXMLAttribute(busInformation, L"fdt:busCategory", kParameterDocument, LogLevel::Info);
    RemoveFirst(busInformation, L"fdt:BusRedundancy", kParameterDocument);
    KeepOnlyFirst(busInformation.SelectAll(L"./SlaveAddress|./MasterSlaveBus|./UserDefinedBus"));
}

void CXMLTagFilter_1_2::FilterDeviceIcons(const xml::Node& deviceType) const
{
    constexpr std::wstring_view kState = L"deviceGraphicState";
    const std::vector<xml::Node> icons = deviceType.SelectAll(L".//fdt:DeviceIcon");
    auto kept = std::ranges::find_if(icons, [&](const xml::Node& icon) { return !icon.FindAttribute(kState); });
    if (kept == icons.end() && !icons.empty()) {
        kept = icons.begin();
        RemoveXMLAttribute(*kept, kState, kDeviceType, LogLevel::Info);
    }
    for (auto icon = icons.begin(); icon != icons.end(); ++icon) {
        if (icon != kept) {
            RemoveXMLElement(*icon, kDeviceType, LogLevel::Info);
        }
    }
}

void CXMLTagFilter_1_2::ConvertStandardElement(const xml::Node& element, std::wstring_view newName) const
{
    const std::wstring applicationId = element.ValueAt(L"./appId:ApplicationId/@applicationId");
    if (!IsOneOf(kNewApplicationIds, applicationId)) {
        return;
    }
    const xml::Node converted = CXMLUtilities::CloneNode(element, newName);
    converted.SetAttribute(L"label", applicationId);
    RemoveXMLElement(converted.Select(L"./appId:ApplicationId"), kFunctionsDocument, LogLevel::Warning);
    // Only a single function carries these flags; a group keeps whatever it has.
    for (const auto& [standardName, ordinaryName] : kFunctionAttributes) {
        const auto value = converted.FindAttribute(standardName);
        if (value && newName == kFunction) {
            converted.SetAttribute(ordinaryName, *value);
            RemoveXMLAttribute(converted, standardName, kFunctionsDocument, LogLevel::Warning);
        }
    }
    ReplaceXMLElement(element, converted, kFunctionsDocument, LogLevel::Warning);
}
