#include "dtm/DeviceModel/export/ExportServiceBase.h"

#include "dtm/DeviceModel/common/CommonServices.h"
#include "dtm/DeviceModel/export/ExportedVariable.h"
#include "dtm/DeviceModel/memory/Parameters.h"
#include "dtm/DeviceModel/transfer/OfflineSetOwner.h"
#include "dtm/fdt/documents/DTMParameterDocument.h"
#include "dtm/foundation/errors/Catch.h"

#include <algorithm>

namespace {

constexpr std::wstring_view kExportedVariables = L"//ExportedVariables";

xml::Node FindOrAddVariableList(const xml::Document& document)
{
    xml::Node exported = document.Select(kExportedVariables);
    if (!exported) {
        exported =
            document.Select(L"/FDT/DtmDevice").AddElementNS(L"ExportedVariables", document.Root().NamespaceUri());
    }
    xml::Node variables = exported.Select(L"./fdt:DtmVariables");
    if (!variables) {
        variables = exported.InsertBefore(document.CreateElement(L"fdt:DtmVariables"), exported.FirstChild());
    }
    if (!variables.FindAttribute(L"name")) {
        variables.SetAttribute(L"name", L"DTM Variables");
    }
    return variables;
}

} // namespace

bool CExportServiceBase::AddExportedParameter(ParameterId id)
{
    if (std::ranges::find(m_exported, id) != m_exported.end()) {
        return false;
    }
    m_exported.push_back(id);
    return true;
}

void CExportServiceBase::WriteExportedParameters(CDTMParameterDocument& document) const
{
    try {
        const xml::Document dom = document.GetDocument();
        if (!dom) {
            return;
        }
        if (const xml::Node earlier = dom.Select(kExportedVariables)) {
            earlier.Remove();
        }
        if (m_exported.empty()) {
            return;
        }
        const xml::Node variables = FindOrAddVariableList(dom);
        // What the views show: a document read in again enters its values as edits, to be applied as any other.
        m_offlineSet.Read([&](const IVirtualMemory& offline) {
            for (const ParameterId id : m_exported) {
                WriteExportedVariable(variables, offline.GetParameter(id));
            }
        });
    } catch (...) {
        m_services.GetLogger().Log(ModelLogLevel::Error, L"Error during export variables in parameter document.",
                                   CurrentException(Here()).GetDetails());
    }
}

void CExportServiceBase::ReadExportedParameters(CDTMParameterDocument& document)
{
    const CLocation location = L"CExportServiceBase::ReadExportedParameters";
    CBaseException failure = StoreAndLog(location, [&] {
        const xml::Document dom = document.GetDocument();
        if (!dom || !dom.Select(kExportedVariables)) {
            return;
        }
        IVirtualMemory& offline = m_parameters.GetMemory(kOfflineMemory);
        // The owner takes the set's lock itself, after its own.
        const EditRoad edit = [&](ParameterId id, const Entry& enter) { return m_offlineSet.Edit(id, enter); };
        for (const xml::Node& variable : dom.SelectAll(L"//fdt:DtmVariable")) {
            ReadExportedVariable(variable, offline, edit, m_services);
        }
    });
    if (failure.IsSet()) {
        failure.Rethrow(location);
    }
}
