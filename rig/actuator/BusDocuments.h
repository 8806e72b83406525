#pragma once

#include "rig/actuator/Records.h"

// The DP-V1 documents that a bus master reads and writes.
namespace rig {

/// One request of a DTM. Its text is "connect 17", "read 33", "write 10 40A00000", "disconnect 17" or "abort".
struct Request {
    enum class Kind { Connect, Disconnect, Read, Write, Abort };

    /// Throws for a document that is none of these.
    static Request Parse(std::wstring_view document);

    std::string Text() const;

    Kind kind = Kind::Abort;
    /// For a read or a write, that of its connection.
    int busAddress = 0;
    Address address;
    Bytes data;
    std::wstring reference;
    std::wstring document;
};

inline constexpr std::wstring_view kNoError = L"000000";

/// `byteArray` counts for a read only.
std::wstring Response(const Request& request, std::wstring_view errorCode = kNoError, std::string_view byteArray = {});
std::wstring CommunicationErrorResponse();
std::wstring SupportedProtocols();

} // namespace rig
