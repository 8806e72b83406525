#pragma once

#include "platform/window/WindowHandle.h"
#include "ui/widgets/Theme.h"

/// The grid that all views share. A page is whole in a control of 1280 by 900 pixels.
namespace Page {

inline constexpr SIZE kSize{948, 724};

/// The title on the left, and the status banner on the right.
inline constexpr win::Box kHeader{Theme::kMargin, Theme::kMargin, kSize.cx - 2 * Theme::kMargin, 38};
inline constexpr int kTitleWidth = 316;
inline constexpr win::Box kButtonRow{kHeader.x, kSize.cy - Theme::kMargin - Theme::kButtonHeight, kHeader.width,
                                     Theme::kButtonHeight};
/// What is left for the view's own panels: {12, 62, 924, 610}.
inline constexpr win::Box kContent{kHeader.x, kHeader.Bottom() + Theme::kMargin, kHeader.width,
                                   kButtonRow.y - kHeader.Bottom() - 2 * Theme::kMargin};

/// `span` of `count` equal columns of `area`, from the one at `index`, with a margin between neighbours.
constexpr win::Box Column(const win::Box& area, int index, int count, int span = 1)
{
    const int pitch = (area.width + Theme::kMargin) / count;
    return {area.x + index * pitch, area.y, span * pitch - Theme::kMargin, area.height};
}

/// The top of `area`, so high.
constexpr win::Box Top(const win::Box& area, int height)
{
    return {area.x, area.y, area.width, height};
}

/// What is left of `area` below `above`.
constexpr win::Box Below(const win::Box& above, const win::Box& area = kContent)
{
    const int top = above.Bottom() + Theme::kMargin;
    return {area.x, top, area.width, area.Bottom() - top};
}

/// A row of fields in a titled panel, counted from 0.
constexpr win::Box Row(const win::Box& panel, int row)
{
    return {panel.x + Theme::kMargin, panel.y + Theme::kGroupTop + row * Theme::kRowPitch,
            panel.width - 2 * Theme::kMargin, Theme::kFieldHeight};
}

/// A row of fields at the top of `area`, where no panel holds them, counted from 0.
constexpr win::Box Line(const win::Box& area, int line)
{
    return {area.x, area.y + line * Theme::kRowPitch, area.width, Theme::kFieldHeight};
}

/// A stretch of a row, measured from its left end.
constexpr win::Box Cell(const win::Box& row, int offset, int width)
{
    return {row.x + offset, row.y, width, row.height};
}

/// A progress bar at the start of a row: one size on every page, so that the same work looks the same.
inline constexpr int kProgressWidth = 160;
constexpr win::Box Progress(const win::Box& row)
{
    return Cell(row, 0, kProgressWidth).Inset(0, Theme::kGap / 2);
}

/// What is left of a row beside its progress bar.
constexpr win::Box BesideProgress(const win::Box& row)
{
    constexpr int kOffset = kProgressWidth + Theme::kMargin;
    return Cell(row, kOffset, row.width - kOffset);
}

} // namespace Page
