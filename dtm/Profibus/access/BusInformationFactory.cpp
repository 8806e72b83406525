/*
 * Creates the bus information that belongs to a protocol id. Two protocols are built in; for
 * others a registered prototype is looked up and cloned.
 */
#include "dtm/Profibus/access/BusInformationFactory.h"

#include "dtm/HART/SlaveAddressInfo.h"
#include "dtm/Profibus/access/MasterSlaveBusInfo.h"
#include "dtm/fdt/documents/ProtocolIds.h"
#include "platform/text/Strings.h"

CUserDefinedBusInfos& CUserDefinedBusInfos::GetInstance()
{
    static CUserDefinedBusInfos instance;
    return instance;
}

void CUserDefinedBusInfos::Register(std::wstring_view protocolId, std::unique_ptr<CBusInformation> prototype)
{
    // A second registration for the same id destroys the former prototype, and pointers that Find
    // returned for it become invalid.
    m_prototypes.insert_or_assign(std::wstring(protocolId), std::move(prototype));
}

const CBusInformation* CUserDefinedBusInfos::Find(std::wstring_view protocolId) const
{
    const auto entry = m_prototypes.find(protocolId);
    return entry != m_prototypes.end() ? entry->second.get() : nullptr;
}

std::unique_ptr<CBusInformation> CreateBusInformation(std::wstring_view protocolId)
{
    // The built-in ids are tested first and in any case, so a prototype registered under one of
    // them is not used here.
    if (text::EqualsIgnoreCase(protocolId, kProfibusDpV1Protocol)) {
        return std::make_unique<CMasterSlaveBusInfo>();
    }
    if (text::EqualsIgnoreCase(protocolId, kHartProtocol)) {
        return std::make_unique<CSlaveAddressInfo>();
    }
    const CBusInformation* prototype = CUserDefinedBusInfos::GetInstance().Find(protocolId);
    // The caller gets a copy of its own, while the prototype stays in the table.
    return prototype ? prototype->Clone() : nullptr;
}
