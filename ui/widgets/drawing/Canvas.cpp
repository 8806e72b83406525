/*
 * Draws into a bitmap in memory by two routes. Curved and slanted shapes become a function that
 * gives a pixel centre's distance to the outline; Cover makes a share of coverage from it, and
 * Blend mixes the colour into m_pixels. Text and opaque fills go through GDI and m_dc onto the
 * same bitmap and end with GdiFlush, so that later blending finds their pixels in place. Clip sets
 * the limit for both routes.
 */
#include "ui/widgets/drawing/Canvas.h"

#include "platform/com/Error.h"
#include "ui/widgets/drawing/Picture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace {

constexpr double kFullTurn = 360;
constexpr double kRadiansPerDegree = 2 * std::numbers::pi / kFullTurn;
constexpr double kOpaque = 255;

/// A colour in the byte order of the surface.
constexpr DWORD PixelOf(COLORREF colour)
{
    return RGB(GetBValue(colour), GetGValue(colour), GetRValue(colour));
}

// The negative height puts the top row first, and 32-bit rows have no padding, so pixel (x, y) is
// at y * width + x. The caller owns the bitmap; the pixels belong to it and go when it is deleted.
HBITMAP CreateSurface(SIZE size, DWORD*& pixels)
{
    const BITMAPINFO info{{sizeof info.bmiHeader, size.cx, -size.cy, 1, 32, BI_RGB}};
    const HBITMAP bitmap =
        CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&pixels), nullptr, 0);
    if (!bitmap) {
        throw com::Error(E_OUTOFMEMORY);
    }
    return bitmap;
}

double Length(double dx, double dy)
{
    return std::sqrt(dx * dx + dy * dy);
}

double Between(Spot a, Spot b)
{
    return Length(a.x - b.x, a.y - b.y);
}

Spot Along(Spot from, Spot to, double share)
{
    return {from.x + (to.x - from.x) * share, from.y + (to.y - from.y) * share};
}

/// The pixels that lie within reach of the rectangle between two spots.
win::Box Around(Spot a, Spot b, double reach)
{
    // Converting a double beyond the range of LONG is undefined, so far-off places are held at a
    // million pixels.
    static constexpr double kFarAway = 1e6;
    const auto whole = [](double place) {
        return static_cast<LONG>(std::floor(std::clamp(place, -kFarAway, kFarAway)));
    };
    return win::Box::From({whole(std::min(a.x, b.x) - reach), whole(std::min(a.y, b.y) - reach),
                           whole(std::max(a.x, b.x) + reach) + 1, whole(std::max(a.y, b.y) + reach) + 1});
}

/// The stretch of a line, in shares of its length, that is left after cutting.
struct Stretch {
    double begin = 0;
    double end = 1;

    bool IsEmpty() const { return !(begin <= end); }

    /// Keeps the part in which a coordinate lies between two limits.
    void Cut(double from, double to, double lower, double upper)
    {
        // For a line from -100 to 300 and limits of -2 and 202, enter is 98 / 400 = 0.245 and
        // leave is 302 / 400 = 0.755. A line that runs the other way meets the upper limit first,
        // hence the min and max.
        if (from != to) {
            const double enter = (lower - from) / (to - from);
            const double leave = (upper - from) / (to - from);
            begin = std::max(begin, std::min(enter, leave));
            end = std::min(end, std::max(enter, leave));
        } else if (from < lower || from > upper) {
            // No part of such a line is kept. `begin` never falls below 0, so an end of -1 stays
            // empty through later cuts.
            end = -1;
        }
    }
};

UINT FlagsOf(Align align)
{
    return DT_NOPREFIX | DT_END_ELLIPSIS |
           (align == Align::Left     ? DT_LEFT
            : align == Align::Centre ? DT_CENTER
                                     : DT_RIGHT);
}

} // namespace

Spot Polar(Spot centre, double radius, double degrees)
{
    const double radians = degrees * kRadiansPerDegree;
    return {centre.x + radius * std::sin(radians), centre.y - radius * std::cos(radians)};
}

double DistanceToLine(Spot spot, Spot from, Spot to)
{
    const double dx = to.x - from.x;
    const double dy = to.y - from.y;
    const double square = dx * dx + dy * dy;
    // The share is the spot's projection on the line: 0 at `from`, 1 at `to`. A line of no length
    // gets 0, which avoids a division by zero and measures to its one spot.
    const double share = square > 0 ? ((spot.x - from.x) * dx + (spot.y - from.y) * dy) / square : 0;
    return Between(spot, share < 0 ? from : share > 1 ? to : Along(from, to, share));
}

// Walks the path with `part` as the index in the pattern and `left` as what remains of that dash
// or gap. Both carry on across corners, so a dash can bend. With a pattern of 4 and 2, a line from
// 0 to 10 gives the pieces 0 to 4 and 6 to 10.
std::vector<std::vector<Spot>> Dashes(std::span<const Spot> path, std::span<const double> pattern)
{
    if (pattern.empty() || path.empty()) {
        return {std::vector(path.begin(), path.end())};
    }
    // A length of nothing would never get on.
    constexpr double kShortest = 0.5;
    std::vector<std::vector<Spot>> pieces;
    size_t part = 0;
    double left = std::max(pattern.front(), kShortest);
    const auto drawing = [&part] { return part % 2 == 0; };
    if (drawing()) {
        pieces.push_back({path.front()});
    }
    for (size_t i = 1; i < path.size(); ++i) {
        Spot from = path[i - 1];
        const Spot to = path[i];
        double length = Between(from, to);
        if (!std::isfinite(length)) {
            continue;
        }
        while (length > left) {
            from = Along(from, to, left / length);
            length -= left;
            if (drawing()) {
                pieces.back().push_back(from);
            }
            part = (part + 1) % pattern.size();
            left = std::max(pattern[part], kShortest);
            if (drawing()) {
                pieces.push_back({from});
            }
        }
        left -= length;
        if (drawing()) {
            pieces.back().push_back(to);
        }
    }
    return pieces;
}

win::Box Overlap(const win::Box& a, const win::Box& b)
{
    const int x = std::max(a.x, b.x);
    const int y = std::max(a.y, b.y);
    return {x, y, std::max(0, std::min(a.Right(), b.Right()) - x), std::max(0, std::min(a.Bottom(), b.Bottom()) - y)};
}

int TextWidth(std::wstring_view text, Theme::Typeface typeface)
{
    return text.empty() ? 0 : win::MeasureText(text, Theme::Font(typeface)).cx;
}

// The order of the members in the class matters: m_pixels is initialised before m_bitmap, or its
// null would overwrite the address that CreateSurface stores, and m_dc, made last, is destroyed
// before the bitmap.
CCanvas::CCanvas(SIZE size, COLORREF background)
    : m_size(size),
      m_background(background),
      m_clip(Bounds()),
      m_bitmap(CreateSurface(size, m_pixels)),
      m_dc(m_bitmap.get())
{
    SetBkMode(m_dc, TRANSPARENT);
    Fill(Bounds(), background);
}

/// Paints the pixels of the box as far as they lie within a shape. `distance` is negative inside it.
template <class Distance>
void CCanvas::Cover(const win::Box& box, COLORREF colour, double opacity, Distance distance)
{
    const RECT area = Overlap(box, m_clip).Rect();
    const DWORD pixel = PixelOf(colour);
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            // A pixel whose centre lies on the outline is half covered; 0.2 outside it gets 0.3,
            // and from half a pixel inside it is full.
            if (const double share = 0.5 - distance(Spot{x + 0.5, y + 0.5}); share > 0) {
                Blend(x, y, pixel, opacity * (share < 1 ? share : 1));
            }
        }
    }
}

// `share` must lie between 0 and 1, or kWhole - weight would wrap round. A weight of 256 gives the
// colour exactly, and the products still fit into 32 bits. At a share of 0.5, 200 over 100 gives
// (200 * 128 + 100 * 128) / 256 = 150.
void CCanvas::Blend(int x, int y, DWORD pixel, double share)
{
    // Red and blue are mixed in one step: the byte between them takes the carry.
    constexpr DWORD kOuter = 0xFF00FF;
    constexpr DWORD kGreen = 0x00FF00;
    constexpr DWORD kWhole = 256;
    DWORD& target = m_pixels[y * m_size.cx + x];
    // NOLINTNEXTLINE(bugprone-incorrect-roundings): a share is never negative, and lround costs a call a pixel.
    const auto weight = static_cast<DWORD>(share * kWhole + 0.5);
    const DWORD outer = ((pixel & kOuter) * weight + (target & kOuter) * (kWhole - weight)) / kWhole;
    const DWORD green = ((pixel & kGreen) * weight + (target & kGreen) * (kWhole - weight)) / kWhole;
    target = (outer & kOuter) | (green & kGreen);
}

void CCanvas::Clip(const win::Box& box)
{
    m_clip = Overlap(box, Bounds());
    // IntersectClipRect can only narrow the region, so the old one is lifted first; otherwise a
    // clip could never be widened again.
    SelectClipRgn(m_dc, nullptr);
    IntersectClipRect(m_dc, m_clip.x, m_clip.y, m_clip.Right(), m_clip.Bottom());
}

void CCanvas::Fill(const win::Box& box, COLORREF colour, double opacity)
{
    if (opacity < 1) {
        Cover(box, colour, opacity, [](Spot) { return -1.0; });
    } else if (box.width > 0 && box.height > 0) {
        win::Fill(m_dc, box, colour);
        GdiFlush();
    }
}

void CCanvas::Outline(const win::Box& box, COLORREF colour)
{
    Fill({box.x, box.y, box.width, 1}, colour);
    Fill({box.x, box.Bottom() - 1, box.width, 1}, colour);
    Fill({box.x, box.y, 1, box.height}, colour);
    Fill({box.Right() - 1, box.y, 1, box.height}, colour);
}

void CCanvas::FillRounded(const win::Box& box, int radius, COLORREF colour)
{
    // A box of 10 by 6 holds a radius of 8 down to 3. Card passes -1 for a radius of 0, which is
    // raised to 0 here.
    radius = std::max(0, std::min({radius, box.width / 2, box.height / 2}));
    Fill(box.Inset(radius, 0), colour);
    // The two bars form a cross and leave the corner squares unpainted, because the soft pixels
    // there must blend with what lies behind the box.
    Fill(box.Inset(0, radius), colour);
    for (const int right : {0, 1}) {
        for (const int lower : {0, 1}) {
            const win::Box corner{box.x + right * (box.width - radius), box.y + lower * (box.height - radius), radius,
                                  radius};
            const Spot centre{corner.x + (1.0 - right) * radius, corner.y + (1.0 - lower) * radius};
            Cover(corner, colour, 1, [&](Spot spot) { return Between(spot, centre) - radius; });
        }
    }
}

void CCanvas::Card(const win::Box& box, COLORREF fill, COLORREF border, int radius)
{
    FillRounded(box, radius, border);
    FillRounded(box.Inset(1, 1), radius - 1, fill);
}

void CCanvas::Disc(Spot centre, double radius, COLORREF colour, double opacity)
{
    Cover(Around(centre, centre, radius + 1), colour, opacity,
          [&](Spot spot) { return Between(spot, centre) - radius; });
}

void CCanvas::Arc(Spot centre, double radius, double from, double to, double width, COLORREF colour)
{
    const Spot first = Polar(centre, radius, from);
    const Spot last = Polar(centre, radius, to);
    Cover(Around(centre, centre, radius + width), colour, 1, [&](Spot spot) {
        const double offRing = std::abs(Between(spot, centre) - radius) - width / 2;
        // The round ends are centred on the ring, so a spot this far off it is not covered by them
        // either, and the angle need not be worked out.
        if (offRing > 1) {
            return offRing;
        }
        // The difference is wrapped into one turn, so an arc may pass the top. For an arc from 300
        // to 420, a spot at 10 degrees gives -290, which wraps to 70 and lies within the 120 of
        // the arc.
        const double turned = std::atan2(spot.x - centre.x, centre.y - spot.y) / kRadiansPerDegree - from;
        const bool within = turned - kFullTurn * std::floor(turned / kFullTurn) <= to - from;
        return within ? offRing : std::min(Between(spot, first), Between(spot, last)) - width / 2;
    });
}

void CCanvas::Line(Spot from, Spot to, double width, COLORREF colour)
{
    Lines(std::array{from, to}, width, colour);
}

void CCanvas::Lines(std::span<const Spot> path, double width, COLORREF colour)
{
    std::optional<Segment> previous;
    for (size_t i = 1; i < path.size(); ++i) {
        const Spot from = path[i - 1];
        const Spot to = path[i];
        Stretch inside;
        // A line just outside the clip can still reach into it by half its width, so the limits
        // are widened.
        inside.Cut(from.x, to.x, m_clip.x - width, m_clip.Right() + width);
        inside.Cut(from.y, to.y, m_clip.y - width, m_clip.Bottom() + width);
        if (std::isfinite(Between(from, to)) && !inside.IsEmpty()) {
            const Segment segment{Along(from, to, inside.begin), Along(from, to, inside.end)};
            Stroke(segment, previous, width / 2, colour);
            previous = segment;
        }
    }
}

/// Row by row, so that a slanted line costs its length and not the area that it spans.
void CCanvas::Stroke(const Segment& segment, const std::optional<Segment>& previous, double radius, COLORREF colour)
{
    const double reach = radius + 0.5;
    // What the previous segment has painted is not painted again, or every joint would show as a darker bead.
    const auto distance = [&](Spot spot) {
        const double share = reach - DistanceToLine(spot, segment.from, segment.to);
        // `done` is the coverage that the previous segment gave this pixel. To bring 0.5 up to
        // 0.8, the new coat needs (0.8 - 0.5) / (1 - 0.5) = 0.6; returning 0.5 minus that makes
        // Cover arrive at the same share.
        const double done = share > 0 && previous ? reach - DistanceToLine(spot, previous->from, previous->to) : 0;
        return 0.5 - (done <= 0 ? share : done >= 1 ? 0 : (share - done) / (1 - done));
    };
    const auto& [from, to] = segment;
    const win::Box rows = Overlap(Around(from, to, reach), m_clip);
    for (int y = rows.y; y < rows.Bottom(); ++y) {
        Stretch close;
        // Finds the stretch of the line that can touch this row. For a line from (0, 0) to (100,
        // 100) with a reach of 1.5, row 50 keeps the shares 0.49 to 0.52 and visits the columns 47
        // to 53.
        close.Cut(from.y, to.y, y + 0.5 - reach, y + 0.5 + reach);
        if (!close.IsEmpty()) {
            const win::Box columns = Around(Along(from, to, close.begin), Along(from, to, close.end), reach);
            Cover({columns.x, y, columns.width, 1}, colour, 1, distance);
        }
    }
}

void CCanvas::Polygon(std::span<const Spot> corners, COLORREF colour)
{
    if (corners.empty()) {
        return;
    }
    const auto [left, right] = std::ranges::minmax(corners, {}, &Spot::x);
    const auto [top, bottom] = std::ranges::minmax(corners, {}, &Spot::y);
    Cover(Around({left.x, top.y}, {right.x, bottom.y}, 1), colour, 1, [&](Spot spot) {
        double farthest = -1;
        // Starting from the last corner includes the edge that closes the shape.
        Spot from = corners.back();
        for (const Spot to : corners) {
            // Divided by the edge's length, this cross product is the distance from the edge's
            // line, positive on the outer side when the corners run clockwise. The largest of
            // these decides, which is why the shape must be convex.
            const double outward = (spot.x - from.x) * (to.y - from.y) - (spot.y - from.y) * (to.x - from.x);
            // Two equal corners in a row make 0 / 0 here. std::max then keeps its first argument,
            // so `farthest` must stay in front.
            farthest = std::max(farthest, outward / Between(from, to));
            from = to;
        }
        return farthest;
    });
}

void CCanvas::Text(std::wstring_view text, const win::Box& box, const TextStyle& style)
{
    if (text.empty() || box.width <= 0) {
        return;
    }
    const win::Selection font(m_dc, Theme::Font(style.typeface));
    const int length = static_cast<int>(text.size());
    const UINT flags = FlagsOf(style.align) | (style.wraps ? DT_WORDBREAK : DT_SINGLELINE | DT_VCENTER);
    RECT rect = box.Rect();
    // DT_VCENTER works for single lines only, so wrapped text is measured first and moved down by
    // half the free height: text 20 high in a box of 50 starts 15 down. Text that is too tall
    // starts at the top.
    if (style.wraps) {
        RECT needed = rect;
        rect.top += std::max(0, (box.height - DrawTextW(m_dc, text.data(), length, &needed, flags | DT_CALCRECT)) / 2);
    }
    SetTextColor(m_dc, style.colour);
    DrawTextW(m_dc, text.data(), length, &rect, flags);
    GdiFlush();
}

void CCanvas::UprightText(std::wstring_view text, const win::Box& box, const TextStyle& style)
{
    if (text.empty() || box.width <= 0 || box.height <= 0) {
        return;
    }
    // Set level in white on black, the text says how much of each pixel it covers. Turned fonts are less sharp.
    CCanvas level({box.height, box.width}, RGB(0, 0, 0));
    level.Text(text, level.Bounds(), {style.typeface, RGB(255, 255, 255), Align::Centre});
    Cover(box, style.colour, 1, [&](Spot spot) {
        // The level canvas is box.height wide, so that is its row length in the index. Its column
        // 0 lands at the bottom of the box and its row 0 at the left, which makes the text read
        // upwards.
        const int row = static_cast<int>(spot.x) - box.x;
        const int column = box.Bottom() - 1 - static_cast<int>(spot.y);
        return 0.5 - GetGValue(level.m_pixels[row * box.height + column]) / kOpaque;
    });
}

void CCanvas::Draw(const Picture& picture, POINT corner, double opacity)
{
    const win::Box area = Overlap({corner.x, corner.y, picture.width, picture.height}, m_clip);
    for (int y = area.y; y < area.Bottom(); ++y) {
        for (int x = area.x; x < area.Right(); ++x) {
            // The index counts from the picture's own corner, so a picture whose left or top is
            // clipped is still read at the right place. Its alpha scales the opacity: 128 at an
            // opacity of 0.5 gives a share of about 0.25.
            const RGBQUAD& pixel = picture.pixels[static_cast<size_t>((y - corner.y) * picture.width + x - corner.x)];
            Blend(x, y, PixelOf(RGB(pixel.rgbRed, pixel.rgbGreen, pixel.rgbBlue)),
                  opacity * pixel.rgbReserved / kOpaque);
        }
    }
}

void CCanvas::CopyTo(HDC target) const
{
    BitBlt(target, 0, 0, m_size.cx, m_size.cy, m_dc, 0, 0, SRCCOPY);
}
