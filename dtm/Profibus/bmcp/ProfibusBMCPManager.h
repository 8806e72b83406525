#pragma once

#include "dtm/Profibus/bmcp/BMCPPart1.h"
#include "dtm/Profibus/bmcp/BMCPPart2.h"
#include "dtm/Profibus/bmcp/BMCPPart3.h"
#include "dtm/Profibus/bmcp/BMCPPart4.h"

#include <array>
#include <optional>
#include <string>
#include <utility>

class IDTMNotification;

/// Whence a bus-master configuration part comes back: from the frame, which is told of a wrong length, or from the
/// stored data set, whose owner reports a refusal itself.
enum class BmcpSource { Frame, Stored };

/// A bus-master configuration part that the manager has judged and would adopt whole, its four parts as they came.
/// Only the manager makes one, so that what it adopts is always what it judged.
class CAcceptedBmcp {
    friend class CProfibusBMCPManager;
    static constexpr std::size_t kPartCount = 4;

    explicit CAcceptedBmcp(std::array<std::wstring, kPartCount> parts) : m_parts(std::move(parts)) {}

    std::array<std::wstring, kPartCount> m_parts;
};

/// The bus-master configuration part (BMCP): the parameter set that a DP master keeps for this slave, as the
/// hexadecimal text in which it goes to the frame and comes back. It takes no lock.
class CProfibusBMCPManager {
public:
    CProfibusBMCPManager(const CGsdExtractor& gsd, CSetWithImages& userParameters, IDTMNotification& dtm);

    /// Until this is called the text has no user parameters and no modules.
    void SetModuleManager(const IProfibusModuleManager* modules);

    std::wstring CreateBMCPBinHex();
    /// Adopts the whole text, values of the user parameters included, or nothing of it. A stored text must name this
    /// device; a frame may hand back any head. A text that brings a user parameter a value that its entry refuses is
    /// refused whole. Only that, and a wrong total length, are reported to the frame, and only for a text of its own.
    bool UpdateBMCP(std::wstring_view text, BmcpSource source = BmcpSource::Frame);
    /// The two halves of UpdateBMCP, for a text that is to be adopted only with other changes, all or none of them.
    /// Judge tells the frame what UpdateBMCP would, and changes nothing; Adopt takes what it accepted, as long as the
    /// modules are still those that it was judged by.
    std::optional<CAcceptedBmcp> Judge(std::wstring_view text, BmcpSource source = BmcpSource::Frame) const;
    void Adopt(const CAcceptedBmcp& accepted);

private:
    static constexpr std::size_t kPartCount = CAcceptedBmcp::kPartCount;
    using PartTexts = std::array<std::wstring_view, kPartCount>;

    std::array<IBMCPPart*, kPartCount> Parts() { return {&m_part1, &m_part2, &m_part3, &m_part4}; }
    std::array<const IBMCPPart*, kPartCount> Parts() const { return {&m_part1, &m_part2, &m_part3, &m_part4}; }
    std::optional<PartTexts> SplitBinHex(std::wstring_view text, BmcpSource source) const;
    bool NamesAnotherDevice(const PartTexts& texts) const;
    bool IsValid(const PartTexts& texts, BmcpSource source) const;

    CBMCPPart1 m_part1;
    CBMCPPart2 m_part2;
    CBMCPPart3 m_part3;
    CBMCPPart4 m_part4;
    IDTMNotification& m_dtm;
};
