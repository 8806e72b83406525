#include "ui/views/status/indicators/Legend.h"

#include "ui/views/status/indicators/IndicatorPanel.h"
#include "ui/widgets/Panel.h"
#include "ui/widgets/displays/RoundLed.h"

void AddLegend(CPageView& view, const win::Box& above, std::span<const LegendRow> rows, int id)
{
    constexpr int kColumns = 6;
    const win::Box panel = Page::Top(Page::Below(above), CPanel::HeightFor(1));
    view.AddPanel(panel, L"Legend", id);
    for (int column = 0; const LegendRow& row : rows) {
        const win::Box cell = Page::Column(Page::Row(panel, 0), column++, kColumns);
        AddLamp(view, cell, row.id, row.labelId, row.key).SetColour(row.colour);
    }
}
