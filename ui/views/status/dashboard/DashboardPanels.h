#pragma once

#include "ui/views/common/page/PageView.h"
#include "ui/views/status/dashboard/DashboardPage.h"
#include "ui/views/status/dashboard/SetpointScale.h"
#include "ui/widgets/Panel.h"

class CAnalogDisplay;
class CAnalogOutput;
class CLinearGauge;
class CThermometer;
struct Range;

/// The places that are the same on both dashboards.
namespace DashboardGrid {

inline constexpr win::Box kLeft = Page::Column(Page::kContent, 0, 3);
inline constexpr win::Box kMiddle = Page::Column(Page::kContent, 1, 3);
inline constexpr win::Box kRight = Page::Column(Page::kContent, 2, 3);

inline constexpr win::Box kMiscellaneous = Page::Top(kMiddle, CPanel::HeightFor(3));
inline constexpr win::Box kOperationMode = Page::Top(kRight, CPanel::HeightFor(3));
inline constexpr win::Box kInputMode = Page::Top(Page::Below(kOperationMode, kRight), CPanel::HeightFor(4));
inline constexpr win::Box kControlMode = Page::Top(Page::Below(kInputMode, kRight), CPanel::HeightFor(2));

} // namespace DashboardGrid

/// The panels that both dashboards have. They show what the DTM holds; reading that is the view's business.
class CDashboardPanels {
public:
    enum class OperationMode { Remote, Stop, Local };

    CDashboardPanels(CPageView& view, const DashboardPage& page) : m_view(view), m_page(page) {}

    void Build();
    /// Adds a label, and a read-out at the right end of `row`.
    CAnalogOutput& AddReadout(const win::Box& row, int width, Labelled ids, const wchar_t* key, const wchar_t* tipKey);

    CLinearGauge& SetpointBar() const { return *m_setpoint.bar; }
    CAnalogOutput& SetpointBox() const { return *m_setpoint.box; }

    /// Null for a scale that the view does not know, whose values are shown on the bars of percent with no unit.
    void ConfigureSetpointScales(const SetpointScale* scale) const;
    void ShowSetpoint(double value) const;
    void ShowPosition() const;
    void ShowDeviation() const;
    void ShowTorque(double value) const;
    void ShowTorqueSettings() const;
    void ShowSupply(bool withFrequency) const;
    void ShowMotorTemperature() const;
    void ShowCompartmentTemperature() const;
    void ShowValveState(std::uint16_t status) const;
    void ShowOperationMode(OperationMode mode) const;
    void ShowRemoteInputMode() const;
    void ShowControlMode(bool positionControl) const;

    /// Whether the remote input mode that is shown lets the network give orders.
    bool NetworkHasControl() const;

private:
    struct Bar {
        CLinearGauge* bar = nullptr;
        CAnalogOutput* box = nullptr;
    };

    struct Temperature {
        CThermometer* thermometer = nullptr;
        CAnalogDisplay* display = nullptr;
    };

    void BuildTravel();
    void BuildMiscellaneous();
    void BuildTorque();
    void BuildTemperatures();
    void BuildModes();
    Bar AddBar(const win::Box& panel, const BarControls& ids, const wchar_t* titleKey);
    CAnalogOutput& AddPercentBox(int id, const win::Box& bounds, const wchar_t* tipKey);
    Temperature AddTemperature(const win::Box& area, const ThermometerControls& ids, const wchar_t* key,
                               const wchar_t* tipKey);
    void AddChoices(const win::Box& area, std::span<const Labelled> ids, std::span<const wchar_t* const> keys,
                    const wchar_t* tipKey);
    void ShowChoice(std::span<const Labelled> ids, std::size_t chosen) const;
    void ShowTemperature(const Temperature& widgets, Param::Id value, Param::Id unit,
                         std::span<const Range> ranges) const;

    CPageView& m_view;
    const DashboardPage& m_page;
    Bar m_setpoint;
    Bar m_position;
    CAnalogOutput* m_deviation = nullptr;
    CAnalogOutput* m_openTorque = nullptr;
    CAnalogOutput* m_closeTorque = nullptr;
    CAnalogOutput* m_torque = nullptr;
    Temperature m_motor;
    Temperature m_compartment;
};
