#pragma once

#include <compare>
#include <cstdint>
#include <string_view>

/// The version of FDT or of one of its schemas. Versions are ordered part by part.
struct SchemaVersion {
    std::uint32_t major = 0;
    std::uint32_t minor = 0;
    std::uint32_t release = 0;
    std::uint32_t build = 0;

    /// Reads the form of the schemas, which have one digit for each part after the point: "1.21" is 1.2.1.
    /// Parts that the text does not give stay as they are, and a malformed text is only logged.
    void Parse(std::wstring_view text) noexcept;
    /// The same, but a malformed text throws, and nothing is logged.
    void Read(std::wstring_view text);

    auto operator<=>(const SchemaVersion&) const = default;
};
