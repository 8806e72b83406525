#pragma once

#include "interfaces/ParameterIds.h"
#include "ui/views/status/indicators/IndicatorPanel.h"

/// The words that the conditions' bits come from. Only those of the information word have a bit in the mask. The
/// board's come last: a panel is given its words from the first on, and the board's are not always there.
enum NamurWord : std::size_t { kInformationWord, kIndicationsWord, kResponseWord1, kResponseWord2 };

/// What the board of the advanced diagnostics answers to the request for its conditions.
struct NamurResponse {
    std::uint32_t word1 = 0;
    std::uint32_t word2 = 0;
};

/// One of the four signals of NAMUR NE 107, with the conditions that can raise it.
struct NamurCategory {
    int panelId;
    const wchar_t* titleKey;
    Param::Id mask;
    Param::Id information;
    int bitmap;
    std::span<const IndicatorRow> conditions;
};

extern const NamurCategory kNamurFailure;
extern const NamurCategory kNamurFunctionCheck;
extern const NamurCategory kNamurOutOfSpecification;
extern const NamurCategory kNamurMaintenance;

/// The check box of the thermistor's condition, which a motor controller reports under another name.
inline constexpr int kThermistorCheckBox = 1024;

/// The bits of a category's mask that have a check box on this actuator.
std::uint32_t EditableBits(const NamurCategory& category, const DeviceFacts& device);
