#pragma once

#include <string>
#include <string_view>

/// One of the four sections of the bus-master configuration part. Its text is two hexadecimal digits for each byte.
class IBMCPPart {
public:
    virtual ~IBMCPPart() = default;

    /// Adopts a text that came back from the frame.
    virtual void ReadBMCPPart(std::wstring_view text) = 0;
    virtual std::wstring WriteBMCPPart() const = 0;
    /// Whether ReadBMCPPart would take the text. Changes nothing.
    virtual bool IsValidBMCP(std::wstring_view text) const = 0;
};
