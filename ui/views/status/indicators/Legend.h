#pragma once

#include "ui/views/common/page/PageView.h"

/// What one colour means.
struct LegendRow {
    int id;
    COLORREF colour;
    int labelId;
    const wchar_t* key;
};

/// Adds a panel as wide as the page below `above`, with the lamps side by side.
void AddLegend(CPageView& view, const win::Box& above, std::span<const LegendRow> rows, int id = CPageView::kNoId);
