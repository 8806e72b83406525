#include "ui/views/status/indicators/Legend.h"

#include "ui/views/status/indicators/IndicatorPanel.h"
#include "ui/widgets/Panel.h"
#include "ui/widgets/displays/RoundLed.h"

void AddLegend(CPageView& view, const win::Box& above, std::span<const LegendRow> rows, std::optional<int> groupBox)
{
    constexpr int kColumns = 6;
    // Only a group box of the view's own gives the lamps a title; without one, they stand in a plain frame.
    const int titleBand = groupBox ? Theme::kGroupTop : Theme::kMargin;
    const win::Box panel = Page::Top(Page::Below(above), titleBand + Theme::kFieldHeight + Theme::kMargin);
    view.AddPanel(panel, groupBox ? L"Legend" : L"", groupBox.value_or(CPageView::kNoId));
    const win::Box row{panel.x + Theme::kMargin, panel.y + titleBand, panel.width - 2 * Theme::kMargin,
                       Theme::kFieldHeight};
    for (int column = 0; const LegendRow& legend : rows) {
        AddLamp(view, Page::Column(row, column++, kColumns), legend.id, legend.labelId, legend.key)
            .SetColour(legend.colour);
    }
}
