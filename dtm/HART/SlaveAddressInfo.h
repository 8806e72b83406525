#pragma once

#include "dtm/fdt/documents/BusInformation.h"

/// The bus information of a HART device.
class CSlaveAddressInfo final : public CBusInformation {
public:
    /// As the document wrote it.
    const std::wstring& GetSlaveAddress() const { return m_address; }

    void Parse(std::wstring_view document) override;
    std::wstring BuildXML() const override;
    bool IsEqual(const CBusInformation& other) const override;
    std::unique_ptr<CBusInformation> Clone() const override;
    xml::Node GetNode() const override;

private:
    std::wstring m_address;
    AccessRights m_rights;
};
