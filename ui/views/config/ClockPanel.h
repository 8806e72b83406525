#pragma once

#include "interfaces/ParameterIds.h"
#include "ui/views/common/page/PageView.h"
#include "ui/widgets/Panel.h"

/// The computer's date and time beside the device's, with a button that copies the one to the other.
class CClockPanel {
public:
    static constexpr int kHeight = CPanel::HeightFor(2);
    /// The whole clock is read and written through this one.
    static constexpr Param::Id kRecord = Param::kSeconds;

    explicit CClockPanel(CPageView& view) : m_view(view) {}

    /// `write` is to queue the record, into which the button has just set the time that the panel shows.
    void Build(const win::Box& bounds, std::function<void()> write);

    void ShowSystemTime();
    void ShowDeviceTime() const;

private:
    void SetDeviceTime() const;

    CPageView& m_view;
    SYSTEMTIME m_systemTime{};
};
