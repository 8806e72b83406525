#pragma once

#include <filesystem>
#include <optional>
#include <vector>

#include <windows.h>

/// The pixels of a bitmap. One of 32 bits may bring an alpha channel, not premultiplied; any other is opaque.
struct Picture {
    int width = 0;
    int height = 0;
    /// Row by row from the top.
    std::vector<RGBQUAD> pixels;

    /// These answer nothing when there is no such bitmap.
    static std::optional<Picture> FromBitmap(HBITMAP bitmap);
    static std::optional<Picture> FromResource(HMODULE module, int id);
    static std::optional<Picture> FromFile(const std::filesystem::path& path);

    /// Scaled down, in proportion, as far as it must be to fit.
    Picture FittedInto(SIZE room) const;
    Picture Greyed() const;
};
