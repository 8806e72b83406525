/*
 * Checks the drawing helpers beneath the widgets: dashes, round ticks, number texts, the canvas
 * and pictures. Geometry and texts are compared as plain values. Canvas results are first copied
 * to a bitmap and then read pixel by pixel, and pictures are built from small pixel arrays whose
 * result can be worked out by hand.
 */
#include "tests/support/ScratchFolder.h"
#include "tests/support/UserSeparators.h"
#include "ui/widgets/drawing/Canvas.h"
#include "ui/widgets/drawing/Picture.h"
#include "ui/widgets/drawing/Scale.h"

#include <bit>
#include <cmath>

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);

// Joins the tick labels with blanks, so that one string shows their number, order and format. An
// empty string means no ticks.
std::wstring Labels(const Range& range, int steps)
{
    std::wstring labels;
    for (const Tick& tick : RoundTicks(range, steps)) {
        labels += (labels.empty() ? L"" : L" ") + tick.label;
    }
    return labels;
}

COLORREF PixelOf(const CCanvas& canvas, int x, int y)
{
    // The bitmap is declared before the device context and so outlives it, because a bitmap should
    // not be deleted while it is selected.
    const win::UniqueBitmap bitmap(CreateBitmap(canvas.Bounds().width, canvas.Bounds().height, 1, 32, nullptr));
    const win::MemoryDc dc(bitmap.get());
    canvas.CopyTo(dc);
    return GetPixel(dc, x, y);
}

TEST(Dashes, CutAPathIntoItsPatternAroundTheCorners)
{
    const Spot path[] = {{0, 0}, {10, 0}, {10, 20}};
    // Six on and two off along a path of 30 gives dashes at 0 to 6, 8 to 14, 16 to 22 and 24 to
    // 30. The second one passes the corner at 10 and keeps it as a point.
    const double pattern[] = {6, 2};
    const std::vector<std::vector<Spot>> pieces = Dashes(path, pattern);
    ASSERT_EQ(pieces.size(), 4u);
    EXPECT_EQ(pieces[0], (std::vector<Spot>{{0, 0}, {6, 0}}));
    EXPECT_EQ(pieces[1], (std::vector<Spot>{{8, 0}, {10, 0}, {10, 4}}));
    EXPECT_EQ(pieces[3], (std::vector<Spot>{{10, 14}, {10, 20}}));

    EXPECT_EQ(Dashes(path, {}), (std::vector<std::vector<Spot>>{{path[0], path[1], path[2]}}));
    // A pattern without length makes no progress along the path, so this also shows that the
    // cutting comes to an end.
    const double nothing[] = {0, 0};
    EXPECT_LE(Dashes(path, nothing).size(), 31u);
}

TEST(Scale, TicksAreRoundAndWithinTheRange)
{
    EXPECT_EQ(Labels({-10, 110}, 6), L"0 20 40 60 80 100");
    EXPECT_EQ(Labels({-55, 150}, 5), L"-50 0 50 100 150");
    // Both ends must survive the rounding of 0.1, and the middle must not read -0.0.
    EXPECT_EQ(Labels({-0.3, 0.3}, 6), L"-0.3 -0.2 -0.1 0.0 0.1 0.2 0.3");
    EXPECT_EQ(Labels({0, 3e6}, 3), L"0 1000000 2000000 3000000");
    // No steps at all still label the two ends.
    EXPECT_EQ(Labels({0, 100}, 0), L"0 100");
    for (const Range& range : {Range{5, 5}, {5, 1}, {0, INFINITY}, {NAN, 1}}) {
        EXPECT_EQ(Labels(range, 5), L"");
    }
    // Doubles near 1e17 are 16 apart, so adding a smaller step changes nothing. The number of
    // ticks must stay bounded even then.
    EXPECT_LE(RoundTicks({1e17, 1e17 + 16}, 40).size(), 41u);
}

TEST(Scale, NumbersAreShownAndReadPlainly)
{
    // Rounding to one decimal leaves zero, which must lose its minus sign.
    EXPECT_EQ(ShowNumber(-0.04, 1), L"0.0");
    EXPECT_EQ(ShowNumber(-0.06, 1), L"-0.1");
    EXPECT_EQ(ShowNumber(0.1 + 0.2), L"0.3");
    EXPECT_EQ(ShowNumber(4294967295.0), L"4294967295");
    EXPECT_EQ(ReadNumber(L" -12.5 "), -12.5);
    for (const wchar_t* text : {L"", L" ", L"12 %", L"1,5", L"nan", L"1e999"}) {
        EXPECT_EQ(ReadNumber(text), std::nullopt) << text;
    }

    // A separator that could not be told from the rest of a number is taken as the point.
    constexpr struct {
        const wchar_t* separator;
        const wchar_t* shown;
    } kSeparators[] = {
        {L",", L"-12,5"}, {L"", L"-12.5"},  {L"7", L"-12.5"}, {L"-", L"-12.5"},
        {L"+", L"-12.5"}, {L" ", L"-12.5"}, {L"E", L"-12.5"}, {L".,", L"-12.5"},
    };
    for (const auto& [separator, shown] : kSeparators) {
        // The separators apply for this pass of the loop, to the showing and the reading alike.
        const UserSeparators locale(separator, L"'");
        EXPECT_EQ(ShowNumber(-12.5, 1), shown) << '"' << separator << '"';
        EXPECT_EQ(ReadNumber(shown), -12.5) << '"' << separator << '"';
        for (const double number : {93.0, 0.25, 1e20}) {
            EXPECT_EQ(ReadNumber(ShowNumber(number)), number) << '"' << separator << "\" " << ShowNumber(number);
        }
        // With E as the separator this would otherwise be read as a decimal fraction.
        EXPECT_EQ(ReadNumber(L"1E2"), 100) << '"' << separator << '"';
    }
}

TEST(Canvas, SmoothsEdgesAndLeavesNoBeadAtAJoint)
{
    CCanvas canvas({40, 20}, kWhite);
    const Spot path[] = {{0, 10}, {20.5, 10}, {40, 10}};
    // A width of 3 around y = 10 reaches from 8.5 to 11.5: row 10 is full, row 11 half covered and
    // row 12 untouched.
    canvas.Lines(path, 3, kRed);
    EXPECT_EQ(PixelOf(canvas, 5, 10), kRed);
    EXPECT_EQ(PixelOf(canvas, 5, 11), RGB(255, 127, 127));
    // The joint at 20.5 lies in this column. Painting the two parts one over the other would make
    // it redder than the rest of the edge.
    EXPECT_EQ(PixelOf(canvas, 20, 11), RGB(255, 127, 127));
    EXPECT_EQ(PixelOf(canvas, 5, 12), kWhite);
}

TEST(Canvas, DrawsOnlyWithinTheClipHoweverFarALineReaches)
{
    CCanvas canvas({40, 20}, kWhite);
    // The clip covers columns 10 to 29 and is higher than the canvas itself.
    canvas.Clip({10, 0, 20, 100});
    canvas.Line({-1e12, 5.5}, {1e12, 5.5}, 1, kRed);
    // A line with an end that is not finite is left out altogether, so the pixel at 20, 15 stays
    // white.
    canvas.Line({NAN, 15}, {20, 15}, 3, kRed);
    canvas.Line({20, 15}, {INFINITY, 15}, 3, kRed);
    canvas.Disc({20, 1e30}, 5, kRed);
    EXPECT_EQ(PixelOf(canvas, 9, 5), kWhite);
    EXPECT_EQ(PixelOf(canvas, 10, 5), kRed);
    EXPECT_EQ(PixelOf(canvas, 30, 5), kWhite);
    EXPECT_EQ(PixelOf(canvas, 20, 15), kWhite);
}

TEST(Picture, KeepsAnAlphaChannelAndIsOpaqueWithoutOne)
{
    const auto firstAlpha = [](std::array<DWORD, 2> pixels) {
        // The negative height puts the top row first in memory.
        const BITMAPINFO format{{sizeof format.bmiHeader, 2, -1, 1, 32, BI_RGB}};
        void* bits = nullptr;
        const win::UniqueBitmap bitmap(CreateDIBSection(nullptr, &format, DIB_RGB_COLORS, &bits, nullptr, 0));
        std::ranges::copy(pixels, static_cast<DWORD*>(bits));
        return Picture::FromBitmap(bitmap.get()).value().pixels.front().rgbReserved;
    };
    // One pixel with an alpha is enough for the channel to count, so the first stays clear. If all
    // are 0, the bitmap has no alpha and becomes opaque.
    EXPECT_EQ(firstAlpha({0x00FF0000, 0x80FF0000}), 0);
    EXPECT_EQ(firstAlpha({0x00FF0000, 0x00FF0000}), 255);

    const ScratchFolder folder;
    EXPECT_FALSE(Picture::FromFile(folder.Write(L"broken.bmp", "BM and nothing more")));
}

TEST(Picture, ShrinksInProportionWithoutTheColourOfClearPixels)
{
    constexpr RGBQUAD kSolidRed{0, 0, 255, 255};
    constexpr RGBQUAD kClearBlue{255, 0, 0, 0};
    const Picture picture{
        4, 2, {kSolidRed, kClearBlue, kSolidRed, kSolidRed, kSolidRed, kClearBlue, kSolidRed, kSolidRed}};
    // The width decides: 4 x 2 is halved to 2 x 1, although a height of 9 is allowed.
    const Picture fitted = picture.FittedInto({2, 9});
    ASSERT_EQ(std::pair(fitted.width, fitted.height), std::pair(2, 1));
    // Two of the four pixels on the left are clear, so alpha is half of 255, rounded to 0x80.
    // Their blue has no weight, and the red stays full.
    EXPECT_EQ(std::bit_cast<DWORD>(fitted.pixels[0]), 0x80FF0000);
    EXPECT_EQ(std::bit_cast<DWORD>(fitted.pixels[1]), 0xFFFF0000);
    // A picture that already fits is not enlarged.
    EXPECT_EQ(picture.FittedInto({9, 9}).width, 4);
}

} // namespace
