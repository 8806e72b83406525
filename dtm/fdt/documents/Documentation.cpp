#include "dtm/fdt/documents/Documentation.h"

#include "dtm/foundation/errors/BaseException.h"
#include "dtm/foundation/xml/XMLLoader.h"
#include "dtm/foundation/xml/XMLUtilities.h"

namespace {

constexpr std::wstring_view kNamespace = L"x-schema:DTMDocumentationSchema.xml";
constexpr std::wstring_view kList = L"DocumentVariables";

constexpr std::wstring_view kTemplate =
    L"<?xml version='1.0'?>\t\t"
    L"<FDT xmlns='x-schema:DTMDocumentationSchema.xml' xmlns:fdt='x-schema:FDTDataTypesSchema.xml' "
    L"xmlns:dtmInfo='x-schema:DTMInformationSchema.xml' title=''>\t\t"
    L"<fdt:VersionInformation name='' vendor='' version='' date=''/>\t\t"
    L"<DocumentVariables fdt:name=''>\t\t"
    L"</DocumentVariables>\t\t"
    L"</FDT>";

const xml::Node& Require(const CLocation& location, const xml::Node& node)
{
    if (!node) {
        throw CBaseException(location, ErrorCode::NotInitialized);
    }
    return node;
}

} // namespace

void CDocumentation::CreateDocument(std::wstring_view title, std::wstring_view name, std::wstring_view vendor,
                                    std::wstring_view version, std::wstring_view date, std::wstring_view listName)
{
    m_document = LoadXml(kTemplate, kValidate);
    m_variable = nullptr;
    m_list = m_document.Select(L"/FDT/DocumentVariables");
    m_list.SetAttribute(L"fdt:name", listName);
    m_document.Root().SetAttribute(L"title", title);
    m_document.Select(L"/FDT/fdt:VersionInformation")
        .SetAttributes({{L"name", name}, {L"vendor", vendor}, {L"version", version}, {L"date", date}});
}

void CDocumentation::PushVariableList(std::wstring_view name)
{
    const xml::Node parent = Require(Here(), m_list);
    m_list = CXMLUtilities::InsertChildInSchemaOrder(parent, m_document.CreateElement(kList, kNamespace), {kList});
    m_list.SetAttribute(L"fdt:name", name);
    m_variable = nullptr;
}

void CDocumentation::GetDocumentVariables()
{
    if (m_list && m_list.Parent().Name() == kList) {
        m_list = m_list.Parent();
    }
    m_variable = nullptr;
}

void CDocumentation::AddDocumentVariable(std::wstring_view name, std::wstring_view display, Validity validity)
{
    m_variable =
        Require(Here(), m_list).AddElement(L"DocumentVariable", {{L"fdt:name", name}, {L"fdt:display", display}});
    SetStatusFlag(validity);
}

void CDocumentation::SetStatusFlag(Validity validity)
{
    const xml::Node& variable = Require(Here(), m_variable);
    if (validity != Validity::None) {
        variable.SetAttribute(L"fdt:statusFlag", ValidityToString(validity));
    }
}

void CDocumentation::AddUnit(std::wstring_view unit)
{
    const xml::Node& variable = Require(Here(), m_variable);
    if (unit.empty()) {
        return;
    }
    variable.InsertBefore(m_document.CreateElement(L"fdt:Unit"), variable.FirstChild())
        .AddElement(L"fdt:EnumeratorVariable")
        .AddElement(L"fdt:Variable")
        .AddElement(L"fdt:EnumeratorEntry", {{L"index", 1}, {L"name", unit}});
}

void CDocumentation::AddRange(std::wstring_view lower, std::wstring_view upper)
{
    const xml::Node& variable = Require(Here(), m_variable);
    if (lower.empty() && upper.empty()) {
        return;
    }
    const xml::Node range =
        CXMLUtilities::InsertChildInSchemaOrder(variable, m_document.CreateElement(L"fdt:Ranges"), {L"fdt:Unit"})
            .AddElement(L"fdt:Range");
    range.AddElement(L"fdt:LowerRange").AddElement(L"fdt:NumberData", {{L"number", lower}});
    range.AddElement(L"fdt:UpperRange").AddElement(L"fdt:NumberData", {{L"number", upper}});
}

std::wstring CDocumentation::GetXML() const
{
    return m_document ? m_document.Xml() : std::wstring();
}
