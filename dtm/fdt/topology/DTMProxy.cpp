#include "dtm/fdt/topology/DTMProxy.h"

#include "dtm/fdt/documents/BusInformation.h"
#include "dtm/fdt/documents/DTMParameterDocumentImpl.h"
#include "dtm/foundation/errors/Catch.h"
#include "dtm/ports/IContainerServices.h"
#include "interfaces/Fdt.h"
#include "platform/com/Bstr.h"
#include "platform/com/Query.h"

namespace {

constexpr std::wstring_view kWholeDocument = L"FDT";

} // namespace

CDTMProxy::CDTMProxy(IContainerServices& container, std::wstring_view systemTag)
    : m_container(container), m_systemTag(systemTag)
{
}

CDTMProxy::~CDTMProxy()
{
    CatchAndLog(Here(), [&] { ReleaseDTM(); });
}

com::Ptr<IUnknown> CDTMProxy::LoadDTM()
{
    if (!m_dtm) {
        m_dtm = m_container.GetDTMForSystemTag(m_systemTag);
    }
    if (!m_dtm) {
        throw CBaseException(Here(), ErrorCode::DtmNotInTopology);
    }
    return m_dtm;
}

void CDTMProxy::ReleaseDTM()
{
    if (m_dtm) {
        m_container.ReleaseDTMForSystemTag(m_systemTag);
        m_dtm.Reset();
    }
}

void CDTMProxy::GetBusInformation(CDTMParameterDocumentImpl& document)
{
    // A DTM that fails delivers no text, and that does not load.
    com::Bstr text;
    LoadParameters(Here())->GetParameters(com::Bstr(kWholeDocument).Get(), text.Put());
    document.LoadDocument(text.View());
}

void CDTMProxy::SetParameterDocument(const CDTMParameterDocumentImpl& document)
{
    const CLocation location = Here();
    VARIANT_BOOL accepted = VARIANT_FALSE;
    const HRESULT result = LoadParameters(location)->SetParameters(com::Bstr(kWholeDocument).Get(),
                                                                   com::Bstr(document.GetXML()).Get(), &accepted);
    if (FAILED(result) || accepted != VARIANT_TRUE) {
        throw CBaseException(location, ErrorCode::ParameterDocumentNotAccepted);
    }
}

void CDTMProxy::SetBusInformation(const CBusInformation& information)
{
    CDTMParameterDocumentImpl document;
    GetBusInformation(document);
    document.UpdateBusInformation(information);
    SetParameterDocument(document);

    GetBusInformation(document);
    const std::unique_ptr<CBusInformation> held = information.Clone();
    document.WriteTo(*held);
    if (!held->IsEqual(information)) {
        throw CBaseException(Here(), ErrorCode::ParameterDocumentNotAccepted);
    }
}

com::Ptr<IDtmParameter> CDTMProxy::LoadParameters(const CLocation& operation)
{
    com::Ptr<IDtmParameter> parameters = com::QueryOptional<IDtmParameter>(LoadDTM());
    if (!parameters) {
        throw CBaseException(operation, ErrorCode::InterfaceNotSupported, L"IDtmParameter");
    }
    return parameters;
}
