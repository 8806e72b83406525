#include "dtm/fdt/documents/DTMInformationDocumentImpl.h"

#include "dtm/fdt/documents/DeviceType.h"
#include "dtm/foundation/errors/Catch.h"
#include "dtm/foundation/text/Conversions.h"
#include "dtm/foundation/xml/XMLUtilities.h"
#include "dtm/ports/IDTMStatus.h"

template <class Work>
decltype(auto) CDTMInformationDocumentImpl::WithDocument(const CLocation& location, Work work) const
{
    if (!m_holder.Get()) {
        throw CBaseException(location, ErrorCode::InvalidArgument);
    }
    return PassOn(location, [&] { return work(m_holder.Get()); });
}

bool CDTMInformationDocumentImpl::FrameSpeaksFdt121() const
{
    return m_status && m_status->GetFdtVersion() >= FdtVersion::Fdt121;
}

void CDTMInformationDocumentImpl::LoadTemplate(std::wstring_view text)
{
    m_holder.LoadTemplate(Here(), text);
}

void CDTMInformationDocumentImpl::LoadTemplateFromFile(std::wstring_view path)
{
    m_holder.LoadTemplateFromFile(Here(), path);
}

std::wstring CDTMInformationDocumentImpl::GetXML() const
{
    return m_holder.Require(L"CDTMInformationDocumentImpl::GetXML").Xml();
}

void CDTMInformationDocumentImpl::SetFdtVersion(std::uint32_t major, std::uint32_t minor, std::uint32_t release,
                                                std::uint32_t build)
{
    WithDocument(Here(), [&](const xml::Document& document) {
        if (const xml::Node version = document.Select(L"//FDTVersion")) {
            version.SetAttributes({{L"major", major}, {L"minor", minor}});
            if (FrameSpeaksFdt121()) {
                version.SetAttributes({{L"release", release}, {L"build", build}});
            }
        }
    });
}

SchemaVersion CDTMInformationDocumentImpl::GetFdtVersion() const
{
    return WithDocument(Here(), [&](const xml::Document& document) {
        const auto part = [&](const std::wstring& name) {
            return CConversions::to_ulong(document.ValueAt(L"//FDTVersion/@" + name));
        };
        return FrameSpeaksFdt121() ? SchemaVersion{part(L"major"), part(L"minor"), part(L"release"), part(L"build")}
                                   : SchemaVersion{part(L"major"), part(L"minor")};
    });
}

void CDTMInformationDocumentImpl::SetVersionInformation(std::wstring_view name, std::wstring_view vendor,
                                                        std::wstring_view version, std::wstring_view date)
{
    WithDocument(Here(), [&](const xml::Document& document) {
        if (const xml::Node information = document.Select(L"//DtmInfo/fdt:VersionInformation")) {
            information.SetAttributes({{L"name", name}, {L"vendor", vendor}, {L"version", version}, {L"date", date}});
        }
    });
}

void CDTMInformationDocumentImpl::AddSchemaPath(std::wstring_view busCategory, std::wstring_view path)
{
    WithDocument(L"CDTMInformationDocumentImpl::AddSchemaPath", [&](const xml::Document& document) {
        const std::wstring uri = document.Root().NamespaceUri();
        xml::Node paths = document.Select(L"//DtmSchemaPaths");
        if (!paths) {
            paths = CXMLUtilities::InsertChildInSchemaOrder(document.Select(L"//DtmInfo"),
                                                            document.CreateElement(L"DtmSchemaPaths", uri),
                                                            {L"FDTVersion", L"fdt:VersionInformation"});
        }
        paths.InsertBefore(document.CreateElement(L"DtmSchemaPath", uri), paths.FirstChild())
            .SetAttributes({{L"fdt:busCategory", busCategory}, {L"fdt:path", path}});
    });
}

void CDTMInformationDocumentImpl::AddDeviceType(const CDeviceType* deviceType)
{
    if (deviceType) {
        WithDocument(Here(), [&](const xml::Document& document) {
            CXMLUtilities::AddChildNodeAt(document, L"//DtmDeviceTypes", deviceType->GetNode());
        });
    }
}

int CDTMInformationDocumentImpl::GetDeviceTypeCount() const
{
    return WithDocument(Here(), [](const xml::Document& document) {
        return static_cast<int>(document.SelectAll(L"//fdt:DtmDeviceType").size());
    });
}

bool CDTMInformationDocumentImpl::GetDeviceType(int index, CDeviceType& deviceType)
{
    return WithDocument(Here(), [&](const xml::Document& document) {
        const std::vector<xml::Node> elements = document.SelectAll(L"//DtmDeviceTypes/fdt:DtmDeviceType");
        if (index < 0 || index >= std::ssize(elements)) {
            return false;
        }
        deviceType.Attach(elements[static_cast<std::size_t>(index)], m_status);
        return true;
    });
}

bool CDTMInformationDocumentImpl::ContainsDeviceType(const CDeviceType& deviceType)
{
    CDeviceType listed;
    for (int index = 0; GetDeviceType(index, listed); ++index) {
        if (listed.GetDtmDevTypeID() == deviceType.GetDtmDevTypeID() &&
            listed.GetVerInfo_Name() == deviceType.GetVerInfo_Name()) {
            return true;
        }
    }
    return false;
}
