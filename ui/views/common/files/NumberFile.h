#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <vector>

/// The format of all recordings that are histograms: one number to a line. docs/formats.md describes it.
namespace NumberFile {

/// What a text in which not one number can be read gives.
enum class Empty { Zeros, Refused };

std::string Format(std::span<const double> numbers);
/// Exactly `count` numbers. The first that is missing or cannot be read is 0, and so are all after it. A UTF-8 byte
/// order mark is skipped.
std::vector<float> Parse(std::string_view text, std::size_t count, Empty empty = Empty::Zeros);

/// Throws when the file cannot be read.
std::vector<float> Read(const std::filesystem::path& path, std::size_t count, Empty empty = Empty::Zeros);
/// A failure throws, and leaves the file that was there.
void Write(const std::filesystem::path& path, std::span<const double> numbers);

} // namespace NumberFile
