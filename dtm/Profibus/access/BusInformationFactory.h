#pragma once

#include "dtm/fdt/documents/BusInformation.h"

#include <map>

/// Prototypes of the bus information for protocols that the DTM does not know by itself.
class CUserDefinedBusInfos {
public:
    static CUserDefinedBusInfos& GetInstance();

    /// Before the first lookup: the table has no lock.
    void Register(std::wstring_view protocolId, std::unique_ptr<CBusInformation> prototype);
    /// By the exact text; null when there is none.
    const CBusInformation* Find(std::wstring_view protocolId) const;

private:
    std::map<std::wstring, std::unique_ptr<CBusInformation>, std::less<>> m_prototypes;
};

/// A new bus information for the protocol; null for an unknown one.
std::unique_ptr<CBusInformation> CreateBusInformation(std::wstring_view protocolId);
