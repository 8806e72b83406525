#pragma once

#include <filesystem>
#include <string>
#include <vector>

struct PlotPoint {
    double x = 0;
    double y = 0;

    bool operator==(const PlotPoint&) const = default;
};

/// The one format of all recordings that are plots; docs/formats.md describes it. Failures throw `com::Error`.
namespace PlotFile {

struct Channel {
    std::wstring name;
    std::vector<PlotPoint> points;

    bool operator==(const Channel&) const = default;
};

using Content = std::vector<Channel>;

std::string Format(const Content& content);
/// All of the text or nothing.
Content Parse(std::string_view text);

Content Read(const std::filesystem::path& path);
/// A failure leaves the file that was there.
void Write(const std::filesystem::path& path, const Content& content);

} // namespace PlotFile
