#pragma once

#include <string>

class IProfibusModuleManager;
class IVirtualMemory;

/// The UILayoutDescription of one view with a control for each DP user parameter that can be edited: first those of
/// the device, then those of the modules that a DPV0Configuration document selects. Throws for a malformed document.
std::wstring BuildSlotLayout(std::wstring_view configuration, IProfibusModuleManager& modules,
                             const IVirtualMemory& userParameters);
