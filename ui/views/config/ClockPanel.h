#pragma once

#include "interfaces/ParameterIds.h"
#include "ui/views/common/page/PageView.h"
#include "ui/views/common/polling/PollCycle.h"
#include "ui/widgets/Panel.h"

/// The computer's date and time beside the device's, with a button that copies the one to the other.
class CClockPanel {
public:
    static constexpr int kHeight = CPanel::HeightFor(2);
    /// The whole clock is read and written through this one.
    static constexpr Param::Id kRecord = Param::kSeconds;

    explicit CClockPanel(CPageView& view) : m_view(view) {}

    /// `copy` runs when the button is clicked, and is to write the computer's time that the panel shows.
    void Build(const win::Box& bounds, std::function<void()> copy);
    void EnableCopy(bool enable) const;

    void ShowSystemTime();
    void ShowDeviceTime() const;
    /// The computer's time that the panel shows, as the values of the record.
    std::vector<WriteSetting> SystemTime() const;
    /// Shows the computer's time as the device's, once it has gone to the device.
    void ShowCopiedTime() const;
    /// Puts the computer's time into the parameter set, and shows it as the device's.
    void SetDeviceTime() const;

private:
    CPageView& m_view;
    SYSTEMTIME m_systemTime{};
};
