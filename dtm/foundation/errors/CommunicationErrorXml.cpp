#include "dtm/foundation/errors/CommunicationErrorXml.h"

#include "dtm/foundation/xml/XmlBuilder.h"

std::wstring BuildCommunicationErrorXml(CommunicationError error, std::wstring_view tag, std::wstring_view errorCode,
                                        std::wstring_view descriptor, std::wstring_view rootNamespace)
{
    CXmlBuilder builder;
    builder.StartElementNS(L"FDT", rootNamespace, {{L"xmlns:fdt", xml::kFdtDataTypes.uri}});
    builder.StartElement(L"fdt:CommunicationError",
                         {{L"communicationError", CommunicationErrorToString(error)}, {L"tag", tag}});
    if (!errorCode.empty()) {
        builder.AddAttribute(L"errorCode", errorCode);
    }
    if (!descriptor.empty()) {
        builder.AddAttribute(L"descriptor", descriptor);
    }
    return builder.GetXml();
}
