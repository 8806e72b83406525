#include "dtm/fdt/documents/BusInformation.h"

#include "dtm/fdt/documents/Schemas.h"
#include "dtm/foundation/errors/Catch.h"
#include "dtm/foundation/xml/XMLLoader.h"

namespace {

constexpr std::wstring_view kReadAccess = L"fdt:readAccess";
constexpr std::wstring_view kWriteAccess = L"fdt:writeAccess";

} // namespace

void CBusInformation::ReadFromXML(std::wstring_view xml)
{
    PassOn(L"CBusInformation::ReadFromXML", [&] { Parse(xml); });
    ResetModified();
}

xml::Node CBusInformation::CloneElement(const CLocation& location) const
{
    return PassOn(location, [&] { return LoadXml(BuildXML()).Select(L"//BusInformation").Clone(); });
}

xml::Node CBusInformation::LoadDocument(std::wstring_view text)
{
    return LoadXml(text, kNoValidation, CNamespaceManager{kDtmParameterNamespace, xml::kFdtDataTypes});
}

CBusInformation::AccessRights CBusInformation::ReadAccessRights(const xml::Node& address)
{
    return {address.ValueAt(L"@fdt:readAccess"), address.ValueAt(L"@fdt:writeAccess")};
}

std::wstring CBusInformation::BuildAddressXML(std::wstring_view name, xml::AttributeList attributes,
                                              const AccessRights& rights)
{
    const xml::Document document = xml::Document::Create();
    const xml::Node root = document.AddElementNS(L"BusInformation", kDtmParameterNamespace.uri);
    if (rights != AccessRights{}) {
        root.SetAttribute(L"xmlns:fdt", xml::kFdtDataTypes.uri);
    }
    const xml::Node address = root.AddElement(name, attributes);
    if (!rights.read.empty()) {
        address.SetAttribute(kReadAccess, rights.read);
    }
    if (!rights.write.empty()) {
        address.SetAttribute(kWriteAccess, rights.write);
    }
    return document.Xml();
}
