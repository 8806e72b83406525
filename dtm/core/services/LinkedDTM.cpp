#include "dtm/core/services/LinkedDTM.h"

#include "dtm/fdt/documents/BusInformation.h"
#include "dtm/fdt/documents/DTMParameterDocumentImpl.h"
#include "dtm/fdt/topology/DTMProxy.h"
#include "dtm/foundation/errors/Catch.h"

CLinkedDTMImpl::CLinkedDTMImpl() = default;
CLinkedDTMImpl::~CLinkedDTMImpl() = default;

bool CLinkedDTMImpl::Initialize(std::wstring_view systemTag, std::unique_ptr<CBusInformation> busInformation,
                                IContainerServices& container)
{
    m_systemTag = systemTag;
    m_busInformation = std::move(busInformation);
    m_container = &container;
    return ReadFromDTM();
}

void CLinkedDTMImpl::SetBusInformation(std::wstring_view parameterDocument)
{
    const std::unique_ptr<CBusInformation> wanted = BusInformation().Clone();
    wanted->Parse(parameterDocument);

    CDTMProxy dtm(*m_container, m_systemTag);
    dtm.SetBusInformation(*wanted);
    ReadFromDTM();
}

std::wstring CLinkedDTMImpl::GetBusInformation() const
{
    return BusInformation().BuildXML();
}

bool CLinkedDTMImpl::ReadFromDTM()
{
    return CatchAndLog(L"", [&] {
        CDTMProxy dtm(*m_container, m_systemTag);
        CDTMParameterDocumentImpl parameters;
        dtm.GetBusInformation(parameters);

        const xml::Document document = parameters.GetDocument();
        m_tag = document.ValueAt(L"//DtmDevice/@fdt:tag");
        m_deviceTypeName = document.ValueAt(L"//fdt:DtmDeviceType/fdt:VersionInformation/@name");
        parameters.WriteTo(BusInformation());
    });
}

CBusInformation& CLinkedDTMImpl::BusInformation() const
{
    if (!m_busInformation) {
        throw CBaseException(Here(), ErrorCode::NotInitialized);
    }
    return *m_busInformation;
}
