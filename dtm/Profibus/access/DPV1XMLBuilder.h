#pragma once

#include "dtm/fdt/communication/SchemaVersion.h"

#include <string>

/// Writes the request documents of PROFIBUS DP-V1.
class CDPV1XMLBuilder {
public:
    void SetSchemaVersion(const SchemaVersion& version) { m_version = version; }

    std::wstring CreateReadRequest(std::uint8_t slot, std::uint8_t index, std::wstring_view reference) const;
    /// The data is in hexadecimal digits.
    std::wstring CreateWriteRequest(std::uint8_t slot, std::uint8_t index, std::wstring_view reference,
                                    std::wstring_view data) const;
    /// Schemas before 1.2.1 have no place for the system tag.
    std::wstring CreateConnectRequest(std::uint8_t busAddress, std::uint8_t api, std::wstring_view systemTag) const;
    std::wstring CreateDisconnectRequest(std::uint8_t busAddress, std::uint8_t api, std::wstring_view reference) const;
    std::wstring CreateAbortRequest(std::wstring_view reference) const;

private:
    SchemaVersion m_version;
};
