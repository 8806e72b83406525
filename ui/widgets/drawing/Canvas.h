#pragma once

#include "platform/window/DeviceContext.h"
#include "ui/widgets/Theme.h"

#include <span>
#include <vector>

struct Picture;

/// A place between pixels: the pixel in column 3 reaches from 3.0 to 4.0.
struct Spot {
    double x = 0;
    double y = 0;

    bool operator==(const Spot&) const = default;
};

/// The spot at a distance from a centre, in degrees clockwise from the top.
Spot Polar(Spot centre, double radius, double degrees);
/// To the nearest spot between the two ends.
double DistanceToLine(Spot spot, Spot from, Spot to);
/// The pieces of a path that a dash pattern draws: `pattern` holds pairs of lengths, of a dash and of the gap after it,
/// and repeats along the whole path. An empty pattern draws all of it.
std::vector<std::vector<Spot>> Dashes(std::span<const Spot> path, std::span<const double> pattern);

enum class Align { Left, Centre, Right };

/// How a text is set. It is centred vertically in its box, and ends in an ellipsis where it does not fit.
struct TextStyle {
    Theme::Typeface typeface = Theme::Typeface::Body;
    COLORREF colour = Theme::kText;
    Align align = Align::Left;
    /// Breaks lines at line feeds and between words.
    bool wraps = false;
};

/// The part that two boxes have in common.
win::Box Overlap(const win::Box& a, const win::Box& b);

int TextWidth(std::wstring_view text, Theme::Typeface typeface);

/// An off-screen surface with anti-aliased shapes. It smooths their edges itself, from each pixel's distance to the
/// outline, because GDI+ does not do so on every system that we run on.
class CCanvas {
public:
    CCanvas(SIZE size, COLORREF background);

    win::Box Bounds() const { return {0, 0, m_size.cx, m_size.cy}; }
    COLORREF Background() const { return m_background; }
    /// Confines all further drawing; `Bounds()` lifts the limit.
    void Clip(const win::Box& box);

    void Fill(const win::Box& box, COLORREF colour, double opacity = 1);
    /// The outermost pixels of the box.
    void Outline(const win::Box& box, COLORREF colour);
    void FillRounded(const win::Box& box, int radius, COLORREF colour);
    /// A rounded box with a border of one pixel.
    void Card(const win::Box& box, COLORREF fill, COLORREF border, int radius = Theme::kCornerRadius);
    void Disc(Spot centre, double radius, COLORREF colour, double opacity = 1);
    /// With round ends, from one angle of `Polar` to a larger one.
    void Arc(Spot centre, double radius, double from, double to, double width, COLORREF colour);
    /// With round ends. What lies outside the clip costs nothing.
    void Line(Spot from, Spot to, double width, COLORREF colour);
    void Lines(std::span<const Spot> path, double width, COLORREF colour);
    /// A convex polygon, its corners in clockwise order.
    void Polygon(std::span<const Spot> corners, COLORREF colour);

    void Text(std::wstring_view text, const win::Box& box, const TextStyle& style = {});
    /// One line that is read upwards, centred in the box.
    void UprightText(std::wstring_view text, const win::Box& box, const TextStyle& style = {});
    void Draw(const Picture& picture, POINT corner, double opacity = 1);

    void CopyTo(HDC target) const;

private:
    struct Segment {
        Spot from;
        Spot to;
    };

    template <class Distance>
    void Cover(const win::Box& box, COLORREF colour, double opacity, Distance distance);
    void Stroke(const Segment& segment, const std::optional<Segment>& previous, double radius, COLORREF colour);
    void Blend(int x, int y, DWORD pixel, double share);

    SIZE m_size;
    COLORREF m_background;
    win::Box m_clip;
    DWORD* m_pixels = nullptr;
    win::UniqueBitmap m_bitmap;
    win::MemoryDc m_dc;
};
