#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// Small files, as a whole. Failures throw com::Error.
namespace win {

std::string ReadWholeFile(const std::filesystem::path& path);
/// A failure leaves the file that was there.
void WriteWholeFile(const std::filesystem::path& path, std::string_view bytes);

} // namespace win
