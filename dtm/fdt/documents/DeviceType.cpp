#include "dtm/fdt/documents/DeviceType.h"

#include "dtm/fdt/documents/Schemas.h"
#include "dtm/foundation/errors/Catch.h"
#include "dtm/foundation/log/Logger.h"
#include "dtm/foundation/text/Conversions.h"
#include "dtm/foundation/xml/XMLComparer.h"
#include "dtm/foundation/xml/XMLLoader.h"
#include "dtm/foundation/xml/XMLUtilities.h"
#include "dtm/ports/IDTMStatus.h"
#include "platform/com/Variant.h"
#include "platform/text/Encoding.h"
#include "platform/text/Strings.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace {

/// The children of a device type, in the order of the schema.
constexpr std::wstring_view kChildOrder[] = {
    L"fdt:VersionInformation", L"fdt:SupportedLanguages", L"fdt:BusCategories",     L"fdt:DeviceIcon",
    L"fdt:DtmDocuments",       L"fdt:DeviceBitmap",       L"fdt:ClassificationIds", L"fdt:DataSetFormats",
};

struct DocumentForm {
    DtmDocument::Kind kind;
    std::wstring_view element;
    std::wstring_view locationAttribute;
};

constexpr DocumentForm kDocumentForms[] = {
    {DtmDocument::Kind::File, L"fdt:DocumentFile", L"file"},
    {DtmDocument::Kind::Url, L"fdt:DocumentUrl", L"url"},
    {DtmDocument::Kind::Program, L"fdt:DocumentExe", L"file"},
};

constexpr std::wstring_view kGraphicState = L"deviceGraphicState";

xml::Node NewElement(const xml::Node& neighbour, std::wstring_view name)
{
    return neighbour.OwnerDocument().CreateElement(name, xml::kFdtDataTypes.uri);
}

xml::Node AddFirst(const xml::Node& parent, std::wstring_view name, xml::AttributeList attributes)
{
    const xml::Node child = parent.InsertBefore(NewElement(parent, name), parent.FirstChild());
    child.SetAttributes(attributes);
    return child;
}

/// A new child of the device type, before the others of its name.
xml::Node AddInSchemaOrder(const xml::Node& deviceType, std::wstring_view name)
{
    const std::span predecessors(std::begin(kChildOrder), std::ranges::find(kChildOrder, name));
    return CXMLUtilities::InsertChildInSchemaOrder(deviceType, NewElement(deviceType, name), predecessors);
}

xml::Node FindOrAdd(const xml::Node& deviceType, std::wstring_view name)
{
    const xml::Node child = deviceType.Select(L".//" + std::wstring(name));
    return child ? child : AddInSchemaOrder(deviceType, name);
}

void AddCommunicationType(const xml::Node& busCategory, Requirement requirement)
{
    AddFirst(busCategory, L"fdt:CommunicationTypeEntry", {{L"communicationType", RequirementToString(requirement)}});
}

std::vector<xml::Node> BusCategoriesMarked(const xml::Node& deviceType, Requirement requirement)
{
    return deviceType.SelectAll(L".//fdt:BusCategory[fdt:CommunicationTypeEntry/@communicationType=" +
                                xml::Quote(RequirementToString(requirement)) + L"]");
}

std::wstring BuildProtocolsDocument(const CLocation& location, const std::vector<xml::Node>& busCategories)
{
    if (busCategories.empty()) {
        throw CBaseException(location, ErrorCode::NoProtocols);
    }
    std::wstring document(kProtocolsDocumentHead);
    for (const xml::Node& busCategory : busCategories) {
        document += text::Trim(busCategory.Xml());
    }
    return document.append(kProtocolsDocumentTail);
}

std::wstring TextOf(GraphicState state)
{
    return state ? DocumentCategoryToString(*state) : std::wstring();
}

std::wstring PathOfPicture(const std::vector<xml::Node>& pictures, GraphicState state)
{
    const auto picture =
        std::ranges::find(pictures, TextOf(state), [](const xml::Node& node) { return node.Attribute(kGraphicState); });
    return picture != pictures.end() ? picture->Attribute(L"path") : std::wstring();
}

std::optional<DtmDocument> ReadDocument(const xml::Node& element)
{
    for (const DocumentForm& form : kDocumentForms) {
        if (const xml::Node source = element.Select(form.element)) {
            return DtmDocument{form.kind, element.Attribute(L"label"), source.Attribute(form.locationAttribute),
                               source.Attribute(L"parameters")};
        }
    }
    return std::nullopt;
}

/// What `read` gives or, after logging its failure, the empty result.
template <class Read>
auto ReadOrLog(const CLocation& location, Read read)
{
    decltype(read()) result{};
    CatchAndLog(location, [&] { result = read(); });
    return result;
}

std::wstring FormatShortDate(const std::wstring& text)
{
    const com::Variant date = com::Variant(text).ConvertedTo(VT_DATE);
    SYSTEMTIME time{};
    if (!VariantTimeToSystemTime(V_DATE(&date.Get()), &time)) {
        throw com::Error(DISP_E_OVERFLOW);
    }
    constexpr int kLongestDate = 255;
    wchar_t formatted[kLongestDate]{};
    if (!GetDateFormatW(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &time, nullptr, formatted, kLongestDate)) {
        com::ThrowLastError();
    }
    return formatted;
}

/// Nothing for a file that is missing or empty. A zero byte ends the text.
std::optional<std::wstring> ReadAnsiFile(std::wstring_view path)
{
    std::ifstream file(std::filesystem::path(path), std::ios::binary);
    std::string bytes;
    return std::getline(file, bytes, '\0') ? std::optional(text::FromAnsi(bytes)) : std::nullopt;
}

} // namespace

CDeviceType::CDeviceType(std::wstring_view xml, const IDTMStatus* status) : m_status(status)
{
    CDeviceType::ReadFromXML(xml);
    m_modified = true;
}

const xml::Node& CDeviceType::Element(const CLocation& location) const
{
    if (!m_element) {
        throw CBaseException(location, ErrorCode::NotInitialized);
    }
    return m_element;
}

void CDeviceType::SetAttribute(const CLocation& location, std::wstring_view name, const xml::Value& value)
{
    Element(location).SetAttribute(name, value);
    m_modified = true;
}

void CDeviceType::SetAttributeOrLog(const CLocation& location, std::wstring_view name, const xml::Value& value)
{
    Element(location);
    CatchAndLog(location, [&] { SetAttribute(location, name, value); });
}

void CDeviceType::ReadFromXML(std::wstring_view xml)
{
    Log(LogLevel::LibraryTrace, L"CDeviceType::LoadFromXML", {});
    PassOn(L"CDeviceType::ReadFromXML", [&] {
        const xml::Node element = LoadXml(xml, kNoValidation, GetFdtNamespaceManager()).Select(L"//fdt:DtmDeviceType");
        if (!element) {
            throw CBaseException(L"CDeviceType::ReadFromXML", ErrorCode::InvalidXmlFormat, xml);
        }
        Attach(element, m_status);
    });
}

std::wstring CDeviceType::WriteToXML() const
{
    return Element(Here()).Xml();
}

void CDeviceType::Attach(const xml::Node& element, const IDTMStatus* status)
{
    m_element = element;
    m_status = status;
    m_modified = false;
}

xml::Node CDeviceType::GetNode() const
{
    return Element(Here()).Clone();
}

bool CDeviceType::IsEqual(const CDeviceType& other) const
{
    return m_element && other.m_element && CXMLComparer::Compare(m_element, other.m_element);
}

void CDeviceType::SetVersionInfo(std::wstring_view name, std::wstring_view vendor, std::wstring_view version,
                                 std::wstring_view date)
{
    const CLocation location = L"CDeviceType::SetVersionInfo";
    const xml::Node& element = Element(location);
    PassOn(location, [&] {
        const xml::Node existing = element.Select(L"fdt:VersionInformation");
        (existing ? existing : AddInSchemaOrder(element, L"fdt:VersionInformation"))
            .SetAttributes({{L"name", name}, {L"vendor", vendor}, {L"version", version}, {L"date", date}});
    });
    m_modified = true;
}

std::wstring CDeviceType::GetVerInfo_Name() const
{
    return CXMLUtilities::GetNodeValue(Element(Here()), L"fdt:VersionInformation/@name", kMustExist);
}

std::wstring CDeviceType::GetVerInfo_Vendor() const
{
    return Element(Here()).ValueAt(L"fdt:VersionInformation/@vendor");
}

std::wstring CDeviceType::GetVerInfo_Version() const
{
    return Element(L"CDeviceType::GetVerInfo_Version").ValueAt(L"fdt:VersionInformation/@version");
}

std::wstring CDeviceType::GetVerInfo_Date(bool formatted) const
{
    const xml::Node date = Element(Here()).Select(L"fdt:VersionInformation/@date");
    if (!date) {
        return {};
    }
    return formatted ? FormatShortDate(date.GetValue()) : date.GetValue();
}

std::uint32_t CDeviceType::GetManufacturerId() const
{
    return CConversions::to_ulong(Element(Here()).Attribute(L"manufacturerId"));
}

std::uint32_t CDeviceType::GetDeviceTypeId() const
{
    return CConversions::to_ulong(Element(Here()).Attribute(L"deviceTypeId"));
}

void CDeviceType::SetDeviceTypeId(std::uint32_t id)
{
    SetAttribute(Here(), L"deviceTypeId", id);
}

std::wstring CDeviceType::GetSubDeviceType() const
{
    return Element(Here()).Attribute(L"subDeviceType");
}

void CDeviceType::SetSubDeviceType(std::wstring_view type)
{
    SetAttribute(Here(), L"subDeviceType", type);
}

std::wstring CDeviceType::GetDtmDevTypeID() const
{
    return Element(Here()).Attribute(L"dtmDevTypeID");
}

void CDeviceType::SetDtmDevTypeID(std::wstring_view id)
{
    SetAttributeOrLog(Here(), L"dtmDevTypeID", id);
}

std::uint32_t CDeviceType::GetDtmDevTypeIDVersion() const
{
    return CConversions::to_ulong(Element(Here()).Attribute(L"dtmDevTypeIDVersion"));
}

void CDeviceType::SetDtmDevTypeIDVersion(std::int32_t version)
{
    SetAttributeOrLog(Here(), L"dtmDevTypeIDVersion", version);
}

std::wstring CDeviceType::GetDeviceTypeInformation() const
{
    return Element(Here()).Attribute(L"deviceTypeInformation");
}

std::wstring CDeviceType::GetDeviceTypeInformationPath() const
{
    return Element(Here()).Attribute(L"deviceTypeInformationPath");
}

void CDeviceType::SetDeviceTypeInformationFromString(std::wstring_view text)
{
    SetAttributeOrLog(Here(), L"deviceTypeInformation", text);
}

void CDeviceType::SetDeviceTypeInformationFromFile(std::wstring_view path)
{
    const CLocation location = Here();
    Element(location);
    CatchAndLog(location, [&] {
        if (const auto text = ReadAnsiFile(path)) {
            SetAttribute(location, L"deviceTypeInformation", *text);
        }
        if (m_status && m_status->GetFdtVersion() >= FdtVersion::Fdt121) {
            SetAttribute(location, L"deviceTypeInformationPath", path);
        }
    });
}

void CDeviceType::AddBusCategory(std::wstring_view busCategory, std::wstring_view name, BusCategoryUsage usage)
{
    const xml::Node list = FindOrAdd(Element(Here()), L"fdt:BusCategories");
    const xml::Node entry = AddFirst(list, L"fdt:BusCategory", {{L"busCategory", busCategory}});
    if (!name.empty()) {
        entry.SetAttribute(L"busCategoryName", name);
    }
    if (usage == BusCategoryUsage::Required || usage == BusCategoryUsage::Both) {
        AddCommunicationType(entry, Requirement::Required);
    }
    if (usage == BusCategoryUsage::Supported || usage == BusCategoryUsage::Both) {
        AddCommunicationType(entry, Requirement::Supported);
    }
    m_modified = true;
}

void CDeviceType::AddDeviceIcon(GraphicState state, std::wstring_view path)
{
    const xml::Node& element = Element(Here());
    xml::Node icon = state ? nullptr : element.Select(L".//fdt:DeviceIcon[not(@deviceGraphicState)]");
    if (!icon) {
        icon = AddInSchemaOrder(element, L"fdt:DeviceIcon");
    }
    if (state) {
        icon.SetAttribute(kGraphicState, TextOf(state));
    }
    icon.SetAttribute(L"path", path);
    m_modified = true;
}

std::wstring CDeviceType::GetDeviceIcon(GraphicState state) const
{
    const CLocation location = L"CDeviceType::GetDeviceIcon";
    return ReadOrLog(location, [&, element = Element(location)] {
        const std::vector<xml::Node> icons = element.SelectAll(L".//fdt:DeviceIcon");
        const bool oneForAll = icons.size() == 1 && icons.front().Attribute(kGraphicState).empty();
        return PathOfPicture(icons, oneForAll ? std::nullopt : state);
    });
}

void CDeviceType::AddDeviceBitmap(GraphicState state, std::wstring_view path)
{
    AddInSchemaOrder(Element(Here()), L"fdt:DeviceBitmap")
        .SetAttributes({{kGraphicState, TextOf(state)}, {L"path", path}});
    m_modified = true;
}

std::wstring CDeviceType::GetDeviceBitmap(GraphicState state) const
{
    const CLocation location = Here();
    return ReadOrLog(location, [&, element = Element(location)] {
        return PathOfPicture(element.SelectAll(L".//fdt:DeviceBitmap"), state);
    });
}

void CDeviceType::AddDtmDocument(DocumentType classification, std::uint32_t languageId, const DtmDocument& document)
{
    const xml::Node& element = Element(Here());
    const auto form = std::ranges::find(kDocumentForms, document.kind, &DocumentForm::kind);
    if (form == std::end(kDocumentForms)) {
        throw com::Error(E_INVALIDARG);
    }

    const xml::Node entry =
        AddFirst(FindOrAdd(element, L"fdt:DtmDocuments"), L"fdt:DtmDocument",
                 {{L"label", document.label}, {L"documentClassification", DocumentTypeToString(classification)}});
    if (languageId != 0) {
        entry.SetAttribute(L"documentLanguageId", languageId);
    }
    const xml::Node source = AddFirst(entry, form->element, {{form->locationAttribute, document.location}});
    if (document.kind == DtmDocument::Kind::Program) {
        source.SetAttribute(L"parameters", document.parameters);
    }
    m_modified = true;
}

std::optional<DtmDocument> CDeviceType::GetDtmDocument(DocumentType classification, std::uint32_t languageId) const
{
    const CLocation location = Here();
    return ReadOrLog(location, [&, element = Element(location)] {
        std::wstring test = L"@documentClassification=" + xml::Quote(DocumentTypeToString(classification));
        if (languageId != 0 && element.Select(L".//fdt:DtmDocument[@documentLanguageId]")) {
            test += L" and @documentLanguageId=" + xml::Quote(text::ToString(languageId));
        }
        const xml::Node entry = element.Select(L".//fdt:DtmDocument[" + test + L"]");
        return entry ? ReadDocument(entry) : std::nullopt;
    });
}

void CDeviceType::AddCurrentDataSetFormat(std::wstring_view dataSetId, std::wstring_view description)
{
    const xml::Node formats = FindOrAdd(Element(Here()), L"fdt:DataSetFormats");
    const xml::Node existing = formats.Select(L"fdt:Current");
    const xml::Node current = existing ? existing : AddFirst(formats, L"fdt:Current", {});
    current.SetAttribute(L"dataSetID", dataSetId);
    if (existing || !description.empty()) {
        current.SetAttribute(L"description", description);
    }
    m_modified = true;
}

void CDeviceType::AddSupportedDataSetFormat(std::wstring_view dataSetId, Scope levelOfSupport,
                                            std::wstring_view description)
{
    const CLocation location = Here();
    const xml::Node formats = Element(location).Select(L".//fdt:DataSetFormats");
    if (!formats) {
        Log(LogLevel::Error, location, L"You should call CDeviceType::AddCurrentDataSetFormat first.");
        return;
    }
    formats.AddElement(
        L"fdt:Supported",
        {{L"dataSetID", dataSetId}, {L"levelOfSupport", ScopeToString(levelOfSupport)}, {L"description", description}});
    m_modified = true;
}

std::wstring CDeviceType::GetCurrentDataSetFormat() const
{
    const CLocation location = Here();
    return ReadOrLog(location, [element = Element(location)] {
        return element.ValueAt(L".//fdt:DataSetFormats/fdt:Current/@dataSetID");
    });
}

std::wstring CDeviceType::ExtractSupportedProtocols() const
{
    const CLocation location = L"CDeviceType::ExtractSupportedProtocols";
    return BuildProtocolsDocument(location, BusCategoriesMarked(Element(location), Requirement::Supported));
}

std::wstring CDeviceType::ExtractRequiredProtocols()
{
    const CLocation location = L"CDeviceType::ExtractRequiredProtocols";
    std::vector<xml::Node> required = BusCategoriesMarked(Element(location), Requirement::Required);
    for (const xml::Node& unmarked : m_element.SelectAll(L".//fdt:BusCategory[not(fdt:CommunicationTypeEntry)]")) {
        AddCommunicationType(unmarked, Requirement::Required);
        required.push_back(unmarked);
    }
    std::wstring document = BuildProtocolsDocument(location, required);
    GetXMLLoader().Validate(location.Text(), document);
    return document;
}

bool CDeviceType::HasProtocol(std::wstring_view protocolId) const
{
    return std::ranges::any_of(Element(L"CDeviceType::HasProtocol").SelectAll(L".//fdt:BusCategory/@busCategory"),
                               [&](const xml::Node& id) { return text::EqualsIgnoreCase(id.GetValue(), protocolId); });
}
