/*
 * Copies GDI bitmaps into arrays of 32-bit pixels and makes shrunken or grey pictures from them.
 * Resources and files both go through Load, which passes a bitmap handle to Picture::FromBitmap,
 * and a failure in either step ends as an empty optional. FittedInto and Greyed leave their source
 * unchanged and return new pictures.
 */
#include "ui/widgets/drawing/Picture.h"

#include "platform/window/DeviceContext.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr BYTE kOpaque = 255;

std::optional<Picture> Load(HMODULE module, const wchar_t* name, UINT flags)
{
    // LR_CREATEDIBSECTION keeps the bitmap's own colour depth, by which FromBitmap tells whether
    // there may be an alpha channel.
    const win::UniqueBitmap bitmap(
        static_cast<HBITMAP>(LoadImageW(module, name, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION | flags)));
    return Picture::FromBitmap(bitmap.get());
}

/// The mean of a block of pixels, each counting as far as it is opaque.
RGBQUAD MeanOf(const Picture& picture, const RECT& block)
{
    double red = 0;
    double green = 0;
    double blue = 0;
    double alpha = 0;
    for (int y = block.top; y < block.bottom; ++y) {
        for (int x = block.left; x < block.right; ++x) {
            const RGBQUAD& pixel = picture.pixels[static_cast<size_t>(y) * picture.width + x];
            // Weighting keeps the colour of transparent pixels out: red 200 at alpha 255 beside
            // red 0 at alpha 0 gives 200, not 100, with a mean alpha of 128.
            red += pixel.rgbRed * pixel.rgbReserved;
            green += pixel.rgbGreen * pixel.rgbReserved;
            blue += pixel.rgbBlue * pixel.rgbReserved;
            alpha += pixel.rgbReserved;
        }
    }
    const auto mean = [](double sum, double count) {
        return static_cast<BYTE>(count > 0 ? std::lround(sum / count) : 0);
    };
    return {mean(blue, alpha), mean(green, alpha), mean(red, alpha),
            mean(alpha, (block.right - block.left) * (block.bottom - block.top))};
}

} // namespace

std::optional<Picture> Picture::FromBitmap(HBITMAP bitmap)
{
    constexpr WORD kDepth = 32;
    BITMAP facts{};
    if (!bitmap || !GetObjectW(bitmap, sizeof facts, &facts)) {
        return std::nullopt;
    }
    Picture picture{facts.bmWidth, facts.bmHeight};
    picture.pixels.resize(static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height));
    // The negative height asks for rows from the top down.
    BITMAPINFO info{{sizeof info.bmiHeader, picture.width, -picture.height, 1, kDepth, BI_RGB}};
    if (!GetDIBits(win::ClientDc(nullptr), bitmap, 0, static_cast<UINT>(picture.height), picture.pixels.data(), &info,
                   DIB_RGB_COLORS)) {
        return std::nullopt;
    }
    // A 32-bit bitmap whose fourth byte is zero throughout is taken to have no alpha; left so, it
    // would be invisible.
    if (facts.bmBitsPixel != kDepth || std::ranges::none_of(picture.pixels, &RGBQUAD::rgbReserved)) {
        for (RGBQUAD& pixel : picture.pixels) {
            pixel.rgbReserved = kOpaque;
        }
    }
    return picture;
}

std::optional<Picture> Picture::FromResource(HMODULE module, int id)
{
    return Load(module, MAKEINTRESOURCEW(id), 0);
}

std::optional<Picture> Picture::FromFile(const std::filesystem::path& path)
{
    return Load(nullptr, path.c_str(), LR_LOADFROMFILE);
}

Picture Picture::FittedInto(SIZE room) const
{
    if (width <= room.cx && height <= room.cy) {
        return *this;
    }
    // The tighter side decides: 200 by 100 into 50 by 50 scales by 0.25 to 50 by 25. A side that
    // rounds to 0 becomes 1.
    const double scale = std::min(static_cast<double>(room.cx) / width, static_cast<double>(room.cy) / height);
    const auto scaled = [scale](int length) { return std::max(1, static_cast<int>(std::lround(length * scale))); };
    Picture fitted{scaled(width), scaled(height)};
    for (int y = 0; y < fitted.height; ++y) {
        for (int x = 0; x < fitted.width; ++x) {
            // Neighbouring blocks share their edges, so each source pixel counts once: 5 columns
            // shrunk to 2 have edges at 0, 3 and 5.
            fitted.pixels.push_back(
                MeanOf(*this, {MulDiv(x, width, fitted.width), MulDiv(y, height, fitted.height),
                               MulDiv(x + 1, width, fitted.width), MulDiv(y + 1, height, fitted.height)}));
        }
    }
    return fitted;
}

Picture Picture::Greyed() const
{
    Picture grey = *this;
    for (RGBQUAD& pixel : grey.pixels) {
        const auto level = static_cast<BYTE>((pixel.rgbRed + pixel.rgbGreen + pixel.rgbBlue) / 3);
        pixel = {level, level, level, pixel.rgbReserved};
    }
    return grey;
}
