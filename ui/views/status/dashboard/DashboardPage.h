#pragma once

#include "platform/window/WindowHandle.h"

#include <array>

/// The ids of a label and of what it names.
struct Labelled {
    int label;
    int id;
};

/// A panel with a bar, and its value below.
struct BarControls {
    int panel;
    int bar;
    int box;
    const wchar_t* barTipKey;
    const wchar_t* boxTipKey;
};

struct ThermometerControls {
    int label;
    int thermometer;
    int display;
};

/// What tells the shared parts of one dashboard from those of the other: ids, tips and places.
struct DashboardPage {
    BarControls setpoint;
    BarControls position;
    int deviationPanel;
    Labelled deviation;
    const wchar_t* deviationTipKey;

    int miscellaneousPanel;
    Labelled operation;
    Labelled voltage;
    Labelled frequency;

    int torquePanel;
    Labelled openTorque;
    Labelled closeTorque;
    Labelled torque;

    int temperaturePanel;
    ThermometerControls motor;
    ThermometerControls compartment;

    int operationModePanel;
    /// Remote, stop, local.
    std::array<Labelled, 3> operationModes;
    int dtmMode;
    int inputModePanel;
    /// Multi, digital, network, analog.
    std::array<Labelled, 4> inputModes;
    int controlModePanel;
    /// Open/close, position.
    std::array<Labelled, 2> controlModes;

    /// Alarms, diagnostics, configuration.
    std::array<int, 3> hubButtons;
    std::array<const wchar_t*, 3> hubTipKeys;
    /// A picture button with no handler after the hub buttons, which not every dashboard shows.
    int soundButton;
    bool soundShown;

    /// The two bars, with the deviation below them.
    win::Box travelArea;
    win::Box temperatureArea;
    win::Box torqueArea;
    /// How much of the torque panel's left side is kept for something else.
    int torqueIndent = 0;
};
