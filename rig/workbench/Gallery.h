#pragma once

#include <filesystem>
#include <windows.h>

namespace rig {

/// The size of the frame's window in which the pictures are taken, unless another is asked for.
inline constexpr SIZE kPictureSize{1280, 900};

/// Saves a picture of one view, filled with live data. View 0 is the one with which the user interface starts.
void SaveView(int typeCode, int functionId, int viewId, const std::filesystem::path& file, SIZE size = kPictureSize);

/// Saves every view that the trees of the function lead to, over as many types of actuator as that takes, and online
/// also the states of views that their usual pictures do not show, such as a transmitter that is not fitted.
void SaveGallery(int functionId, const std::filesystem::path& folder, SIZE size = kPictureSize);

} // namespace rig
