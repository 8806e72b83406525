#pragma once

#include "rig/actuator/Diagnostics.h"

namespace rig {

/// Has the channel answer with the torque profiles and vibration histograms of a valve that has grown stiffer since its
/// reference run.
void ServeStrokeRecords(Diagnostics& channel);

} // namespace rig
