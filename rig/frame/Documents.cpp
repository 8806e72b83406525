/*
 * Builds the XML documents that go to the DTM as strings and reads those that come from it.
 * FdtDocument supplies the shared root element and namespaces, and the writers add their content
 * to it. FirstDeviceType and UserMessageAnswer instead edit a parsed document and write it out
 * again.
 */
#include "rig/frame/Documents.h"

#include "platform/xml/Document.h"

namespace rig {
namespace {

// The content goes in as it is, so callers escape their values first. Empty content gives a bare
// root element, which FirstDeviceType uses as its start.
std::wstring FdtDocument(std::wstring_view schema, const std::wstring& content)
{
    return L"<?xml version='1.0'?><FDT xmlns='x-schema:" + std::wstring(schema) +
           L".xml' xmlns:fdt='x-schema:FDTDataTypesSchema.xml'>" + content + L"</FDT>";
}

} // namespace

std::wstring UserInformation(std::wstring_view userLevel)
{
    return FdtDocument(L"FDTUserInformationSchema",
                       L"<FDTUserInformation projectName='Rig' userName='Tester' administrator='0' oemService='0' "
                       L"userLevel='" +
                           xml::Escape(userLevel) + L"'/>");
}

std::wstring OperationState(std::wstring_view phase)
{
    return FdtDocument(L"FDTOperationPhaseSchema", L"<OperationPhase operationPhase='" + xml::Escape(phase) + L"'/>");
}

std::wstring FunctionCall(int functionId)
{
    return FdtDocument(L"DTMFunctionCallSchema",
                       L"<FDTFunctionCall xmlns:func='x-schema:DTMFunctionsSchema.xml' "
                       L"xmlns:ops='x-schema:FDTOperationPhaseSchema.xml' ops:operationPhase='notSupported' "
                       L"func:functionId='" +
                           std::to_wstring(functionId) + L"'/>");
}

std::wstring FirstDeviceType(std::wstring_view information)
{
    const auto document = xml::Document::Parse(FdtDocument(L"DTMInitSchema", {}));
    // The selected node belongs to the information document, a temporary that ends with this
    // statement, so a clone is appended.
    document.Root().Append(xml::Document::Parse(information).Select(L"//fdt:DtmDeviceType").Clone());
    return document.Xml();
}

std::wstring SystemTagList(const std::vector<std::wstring>& systemTags)
{
    std::wstring list;
    // Without tags the list element is still written, only empty, so a caller with no children
    // gets a well-formed document.
    for (const std::wstring& systemTag : systemTags) {
        list += L"<DtmSystemTag systemTag='" + xml::Escape(systemTag) + L"'/>";
    }
    return FdtDocument(L"DTMSystemTagListSchema", L"<DtmSystemTagList>" + list + L"</DtmSystemTagList>");
}

UserMessage UserMessage::Parse(std::wstring_view document)
{
    const xml::Node message = xml::Document::Parse(document).Select(L"//FDTUserMessage");
    std::wstring text;
    for (const xml::Node& line : message.Elements()) {
        // The break goes before a line, and only once there is text: "A" and "B" become "A\nB",
        // with no break at either end.
        text += (text.empty() ? L"" : L"\n") + line.Attribute(L"fdt:string");
    }
    return {message.Attribute(L"messageType"), message.Attribute(L"title"), text, message.Attribute(L"messageButtons"),
            message.Attribute(L"messageDefault")};
}

// The answer is the request itself with the chosen button added, so the title, the lines and the
// button set return unchanged.
std::wstring UserMessageAnswer(std::wstring_view request, std::wstring_view button)
{
    const auto document = xml::Document::Parse(request);
    document.Select(L"//FDTUserMessage").SetAttribute(L"resultMessage", button);
    return document.Xml();
}

} // namespace rig
