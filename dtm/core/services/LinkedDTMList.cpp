#include "dtm/core/services/LinkedDTMList.h"

#include "dtm/Profibus/access/BusInformationFactory.h"
#include "dtm/foundation/errors/BaseException.h"
#include "dtm/ports/IContainerServices.h"

CLinkedDTM& CLinkedDTMListImpl::GetAt(int index) const
{
    if (index >= GetCount()) {
        throw CBaseException(Here(), ErrorCode::InvalidIndex);
    }
    return *m_entries.at(static_cast<std::size_t>(index));
}

void CLinkedDTMListImpl::Refresh(std::wstring_view systemTag, std::wstring_view channelPath,
                                 std::wstring_view protocolId)
{
    const CLocation location = Here();
    if (!m_container) {
        throw CBaseException(location, ErrorCode::NotInitialized);
    }
    Clear();
    for (const std::wstring& linked : m_container->GetLinkedDTMs(systemTag, channelPath)) {
        std::unique_ptr<CBusInformation> busInformation = CreateBusInformation(protocolId);
        if (!busInformation) {
            throw CBaseException(location, ErrorCode::ProtocolNotSupported, protocolId);
        }
        auto entry = std::make_unique<CLinkedDTMImpl>();
        if (entry->Initialize(linked, std::move(busInformation), *m_container)) {
            m_entries.push_back(std::move(entry));
        }
    }
}
