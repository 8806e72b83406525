#include "ui/widgets/displays/CheckMark.h"

#include "ui/widgets/drawing/Canvas.h"

#include <algorithm>
#include <array>

void CCheckMark::Paint(CCanvas& canvas) const
{
    constexpr int kFrameSize = 13;
    constexpr int kFrameRadius = 2;
    constexpr double kTickWidth = 2.2;
    // The tick's corners, as shares of the frame's size.
    constexpr Spot kTick[] = {{0.22, 0.52}, {0.42, 0.72}, {0.78, 0.28}};

    const bool vacant = m_vacancy != Vacancy::None;
    const win::Box bounds = canvas.Bounds();
    const int size = std::min({kFrameSize, bounds.width, bounds.height});
    const win::Box frame{(bounds.width - size) / 2, (bounds.height - size) / 2, size, size};
    // A tick alone, and a frame with no fill of its own and a light edge: a box around a tick, or a white one, would
    // read as a box to click.
    if (!m_marked) {
        canvas.Card(frame, canvas.Background(), vacant ? Theme::kRule : Theme::kBorder, kFrameRadius);
        return;
    }
    std::array<Spot, std::size(kTick)> tick;
    std::ranges::transform(kTick, tick.begin(), [&](Spot corner) {
        return Spot{frame.x + corner.x * size, frame.y + corner.y * size};
    });
    canvas.Lines(tick, kTickWidth, vacant ? Theme::kVacantText : Theme::kText);
}

std::wstring CCheckMark::Describe() const
{
    const wchar_t* state = m_marked ? L"set" : L"clear";
    return WithVacancy(Caption().empty() ? state : Caption() + L", " + state, m_vacancy);
}
