#include "dtm/Profibus/bmcp/ProfibusBMCPManager.h"

#include "dtm/Profibus/bmcp/BMCPText.h"
#include "dtm/foundation/errors/Location.h"
#include "dtm/foundation/log/Logger.h"
#include "dtm/ports/IDTMNotification.h"
#include "platform/text/Hex.h"
#include "platform/text/Numbers.h"

#include <algorithm>

namespace {

/// Judged and adopted apart or together, a text is traced as one update.
constexpr const wchar_t* kUpdateLocation = L"CProfibusBMCPManager::UpdateBMCP";

} // namespace

CProfibusBMCPManager::CProfibusBMCPManager(const CGsdExtractor& gsd, CSetWithImages& userParameters,
                                           IDTMNotification& dtm)
    : m_part1(gsd), m_part2(gsd, userParameters), m_dtm(dtm)
{
}

void CProfibusBMCPManager::SetModuleManager(const IProfibusModuleManager* modules)
{
    m_part2.SetModuleManager(modules);
    m_part3.SetModuleManager(modules);
}

std::wstring CProfibusBMCPManager::CreateBMCPBinHex()
{
    const CLocation location = L"CProfibusBMCPManager::CreateBMCPBinHex";

    std::array<std::wstring, kPartCount> texts;
    std::ranges::transform(Parts(), texts.begin(), &IBMCPPart::WriteBMCPPart);
    auto& [first, second, third, fourth] = texts;

    // The length word of the first part counts all four.
    const std::wstring flagsAndLimits(Bmcp::From(first, Bmcp::kWordSize));
    const std::wstring others = second + third + fourth;
    first = Bmcp::LengthWordFor(flagsAndLimits + others, Bmcp::LetterCase::Lower) + flagsAndLimits;
    m_part1.ReadBMCPPart(first);

    for (std::size_t index = 0; index < kPartCount; ++index) {
        Log(LogLevel::LibraryTrace, location, L"Creation of BMCP Part" + text::ToString(index + 1), texts[index]);
    }
    const std::wstring whole = first + others;
    Log(LogLevel::LibraryTrace, location, L"Creation of BMCP", whole);
    return whole;
}

bool CProfibusBMCPManager::UpdateBMCP(std::wstring_view text, BmcpSource source)
{
    const std::optional<CAcceptedBmcp> accepted = Judge(text, source);
    if (accepted) {
        Adopt(*accepted);
    } else {
        // Puts the outcome into the log.
        CreateBMCPBinHex();
    }
    return accepted.has_value();
}

std::optional<CAcceptedBmcp> CProfibusBMCPManager::Judge(std::wstring_view text, BmcpSource source) const
{
    const CLocation location = kUpdateLocation;
    Bmcp::LogUpdate(location, text);

    const std::optional<PartTexts> texts = SplitBinHex(text, source);
    // The frame answers for the head that it hands back.
    if (!texts || (source == BmcpSource::Stored && NamesAnotherDevice(*texts)) || !IsValid(*texts, source)) {
        Bmcp::LogUpdate(location, L"BMCP is NOT valid");
        return std::nullopt;
    }
    std::array<std::wstring, kPartCount> parts;
    std::ranges::copy(*texts, parts.begin());
    return CAcceptedBmcp(std::move(parts));
}

void CProfibusBMCPManager::Adopt(const CAcceptedBmcp& accepted)
{
    const auto parts = Parts();
    for (std::size_t index = 0; index < kPartCount; ++index) {
        parts[index]->ReadBMCPPart(accepted.m_parts[index]);
    }
    Bmcp::LogUpdate(kUpdateLocation, L"BMCP is valid");
    // Brings the total length up to date, and puts the outcome into the log.
    CreateBMCPBinHex();
}

std::optional<CProfibusBMCPManager::PartTexts> CProfibusBMCPManager::SplitBinHex(std::wstring_view text,
                                                                                 BmcpSource source) const
{
    const CLocation location = L"CProfibusBMCPManager::SplitBinHex";
    if (text.empty()) {
        return std::nullopt;
    }
    if (text.size() % Bmcp::kDigitsPerByte != 0) {
        Bmcp::LogUpdate(location, L"BMCP length not an even number");
        return std::nullopt;
    }
    if (Bmcp::WordAt(text, 0) != Bmcp::ByteCount(text)) {
        if (source == BmcpSource::Frame) {
            m_dtm.SignalError(L"The length of the busmaster configuration part provided is inconsistent.");
        }
        Bmcp::LogUpdate(location, L"The length of the BMCP is inconsistent.");
        return std::nullopt;
    }
    // The parts read only their length words and the user parameters: any other byte would go to the master as it is.
    if (!text::FromHex(text)) {
        Bmcp::LogUpdate(location, L"BMCP holds characters that are no hexadecimal digits");
        return std::nullopt;
    }

    const auto take = [&text](std::size_t length) {
        const std::wstring_view part = Bmcp::Slice(text, 0, length);
        text.remove_prefix(part.size());
        return part;
    };
    const std::wstring_view first = take(CBMCPPart1::kSize);
    const std::wstring_view second = take(Bmcp::WordAt(text, 0));
    const std::wstring_view third = take(Bmcp::WordAt(text, 0));
    // A length that reaches past the end leaves nothing for the fourth part.
    if (second.empty() || third.empty() || text.empty()) {
        Bmcp::LogUpdate(location, L"Splitting of BMCP into parts not valid!");
        return std::nullopt;
    }
    return PartTexts{first, second, third, text};
}

bool CProfibusBMCPManager::NamesAnotherDevice(const PartTexts& texts) const
{
    const CLocation location = L"CProfibusBMCPManager::NamesAnotherDevice";
    // The master would parameterise the slave with the ident of the head, and a slave refuses another device's.
    if (!m_part2.NamesAnotherDevice(texts[1])) {
        return false;
    }
    Bmcp::LogUpdate(location, L"BMCP names another device");
    return true;
}

bool CProfibusBMCPManager::IsValid(const PartTexts& texts, BmcpSource source) const
{
    const auto parts = Parts();
    for (std::size_t index = 0; index < kPartCount; ++index) {
        if (!parts[index]->IsValidBMCP(texts[index])) {
            // The frame hears which value it handed over that the DTM would not take from the user; a stored text's
            // refusal is its owner's to report.
            if (const auto refusal = parts[index] == &m_part2 && source == BmcpSource::Frame
                                         ? m_part2.RefusalOfValues(texts[index])
                                         : std::nullopt) {
                m_dtm.SignalError(*refusal);
            }
            return false;
        }
    }
    return true;
}
