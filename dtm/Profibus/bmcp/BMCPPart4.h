#pragma once

#include "dtm/Profibus/bmcp/IBMCPPart.h"

/// Three tables that are the master's business. They start empty, and are kept as the frame hands them back.
class CBMCPPart4 final : public IBMCPPart {
public:
    void ReadBMCPPart(std::wstring_view text) override { m_text = text; }
    std::wstring WriteBMCPPart() const override { return m_text; }
    /// A text is valid when the length words of the tables add up to its length.
    bool IsValidBMCP(std::wstring_view text) const override;

private:
    std::wstring m_text = L"000200020002";
};
