/*
 * Decides which outputs an actuator has and where their settings are read from.
 */
#include "ui/views/common/Outputs.h"

#include "ui/views/common/Fitted.h"

// Outputs 0 and 1 exist on every actuator, 2 and 3 depend on kFourOutputs, and any number from 4
// up on the second relay board.
bool HasOutput(const DeviceFacts& device, std::size_t output)
{
    constexpr std::size_t kAlwaysFitted = 2;
    if (output >= kOutputsPerBank) {
        return Fitted::kRelayBoard2(device);
    }
    return output < kAlwaysFitted || Fitted::kFourOutputs(device);
}

// An advanced actuator uses its switches even with the board fitted.
bool ReadsFirstRelays(const DeviceFacts& device)
{
    return Fitted::kRelayBoard1(device) && !device.type.IsAdvanced();
}

PollTask ReadSwitches(CPolledView& view)
{
    // The record has two layouts, and only the longer one holds the fourth switch.
    const Param::Id requested = view.Device().type.IsAdvanced() ? Param::kS4.stopPosition : Param::kS1.function;
    return view.Read(requested, Param::kSwitchSettings);
}

PollTask ReadHardwareOptions(CPolledView& view)
{
    co_await view.Read(Param::kHardwareOptions);
}
