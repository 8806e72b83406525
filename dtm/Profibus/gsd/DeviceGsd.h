#pragma once

#include <string>

class CGsdExtractor;
class IDTMNotification;

/// Reads the GSD file that the DTM is installed with. Without a readable one the DTM has no modules, and a bus-master
/// configuration part that is not the device's. It goes on all the same, for the device's records are still within
/// reach, but it tells the frame and the log which file it could not use.
void ReadDeviceGsd(CGsdExtractor& gsd, const std::wstring& path, IDTMNotification& notification);
