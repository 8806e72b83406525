#pragma once

/// What a control has to signal, from the harmless to the worst. The state of a view is the worst of its controls'.
enum class ControlState {
    Normal = 0,
    Refreshing = 1,
    InstanceDataset = 2,
    Modified = 3,
    Invalid = 4,
    NotAvailable = 5,
};
