#pragma once

#include "dtm/Profibus/bmcp/BMCPPart1.h"
#include "dtm/Profibus/bmcp/BMCPPart2.h"
#include "dtm/Profibus/bmcp/BMCPPart3.h"
#include "dtm/Profibus/bmcp/BMCPPart4.h"

#include <array>
#include <optional>

class IDTMNotification;

/// Whence a bus-master configuration part comes back: from the frame, which is told of a wrong length, or from the
/// stored data set, whose owner reports a refusal itself.
enum class BmcpSource { Frame, Stored };

/// The bus-master configuration part (BMCP): the parameter set that a DP master keeps for this slave, as the
/// hexadecimal text in which it goes to the frame and comes back. It takes no lock.
class CProfibusBMCPManager {
public:
    CProfibusBMCPManager(const CGsdExtractor& gsd, CVirtualMemory& userParameters, IDTMNotification& dtm);

    /// Until this is called the text has no user parameters and no modules.
    void SetModuleManager(const IProfibusModuleManager* modules);

    std::wstring CreateBMCPBinHex();
    /// Adopts the whole text, values of the user parameters included, or nothing of it. A stored text must name this
    /// device; a frame may hand back any head. A text that brings a user parameter a value that its entry refuses is
    /// refused whole. Only that, and a wrong total length, are reported to the frame, and only for a text of its own.
    bool UpdateBMCP(std::wstring_view text, BmcpSource source = BmcpSource::Frame);

private:
    static constexpr std::size_t kPartCount = 4;
    using PartTexts = std::array<std::wstring_view, kPartCount>;

    std::array<IBMCPPart*, kPartCount> Parts() { return {&m_part1, &m_part2, &m_part3, &m_part4}; }
    std::optional<PartTexts> SplitBinHex(std::wstring_view text, BmcpSource source) const;
    bool NamesAnotherDevice(const PartTexts& texts) const;
    bool Adopt(const PartTexts& texts, BmcpSource source);

    CBMCPPart1 m_part1;
    CBMCPPart2 m_part2;
    CBMCPPart3 m_part3;
    CBMCPPart4 m_part4;
    IDTMNotification& m_dtm;
};
