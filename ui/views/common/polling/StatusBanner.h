#pragma once

#include "interfaces/ParameterIds.h"

#include <array>
#include <vector>

class CPageView;
class CRoundLed;
class CSignalSlot;

/// The strip at the top of every online view: the active alarms, the most important of them, the operating mode and
/// the four NAMUR NE 107 signals, each a symbol or a blank picture. It shows what the DTM holds; reading that from the
/// device is the view's business.
class CStatusBanner {
public:
    enum Control {
        kAlarmLed = 1966,
        kCountLabel = 1967,
        kCount = 1968,
        kAlarmLabel = 1969,
        kAlarm = 283,
        kMode = 1970,
        kFailure = 3884,
        kMaintenance = 384,
        kOutOfSpecification = 3883,
        kFunctionCheck = 3882,
    };

    using SignalIds = std::array<int, 4>;
    static constexpr SignalIds kSignalIds{kFailure, kMaintenance, kOutOfSpecification, kFunctionCheck};

    /// The last of the banner's parameters to be requested, and so the last to arrive.
    static constexpr Param::Id kLastParameter = Param::kStatus;

    explicit CStatusBanner(CPageView& view) : m_view(view) {}

    void Build(const SignalIds& signalIds);

    /// What the whole banner needs, and what it needs without the NAMUR signals.
    std::vector<Param::Id> StatusParameters() const;
    std::vector<Param::Id> AlarmStatusParameters() const;

    /// What cannot be shown stays as it was: neither throws.
    void UpdateStatusTexts() const;
    void UpdateModeLeds() const;

private:
    const wchar_t* LatestAlarmKey() const;

    CPageView& m_view;
    CRoundLed* m_led = nullptr;
    std::array<CSignalSlot*, 4> m_signals{};
};
