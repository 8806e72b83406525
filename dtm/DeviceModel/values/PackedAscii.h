#pragma once

#include "dtm/DeviceModel/common/ModelTypes.h"

#include <string>
#include <vector>

/// Packed ASCII keeps the low six bits of each character from the blank to the low line, four characters in three
/// bytes.
inline constexpr std::size_t kPackedGroupCharacters = 4;
inline constexpr std::size_t kPackedGroupBytes = 3;

/// Throws unless the text is whole groups.
std::vector<std::uint8_t> PackPackedAscii(std::wstring_view text);
/// Throws unless the bytes are whole groups. Bytes that are all zero were never set, and read as question marks.
std::wstring UnpackPackedAscii(ByteView bytes);
