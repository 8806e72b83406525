#pragma once

#include "dtm/Profibus/bmcp/IBMCPPart.h"

class CGsdExtractor;

/// The slave's flags and limits: those of the GSD file, until the frame hands back others.
class CBMCPPart1 final : public IBMCPPart {
public:
    static constexpr std::size_t kSize = 16;

    explicit CBMCPPart1(const CGsdExtractor& gsd);

    void ReadBMCPPart(std::wstring_view text) override { m_text = text; }
    std::wstring WriteBMCPPart() const override { return m_text; }
    bool IsValidBMCP(std::wstring_view) const override { return true; }

private:
    std::wstring m_text;
};
