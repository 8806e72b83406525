#pragma once

#include <filesystem>

namespace rig {

/// Saves a picture of one view, filled with live data. View 0 is the one with which the user interface starts.
void SaveView(int typeCode, int functionId, int viewId, const std::filesystem::path& file);

/// Saves every view that the trees of the function lead to, over as many types of actuator as that takes, and online
/// also the states of views that their usual pictures do not show, such as a transmitter that is not fitted.
void SaveGallery(int functionId, const std::filesystem::path& folder);

} // namespace rig
