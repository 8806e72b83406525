#pragma once

#include "ui/views/common/page/PageView.h"

#include <optional>

/// What one colour means.
struct LegendRow {
    int id;
    COLORREF colour;
    int labelId;
    const wchar_t* key;
};

/// Adds a panel as wide as the page below `above`, with the lamps side by side. Where the view has a group box for
/// them, the panel is that box, titled "Legend".
void AddLegend(CPageView& view, const win::Box& above, std::span<const LegendRow> rows,
               std::optional<int> groupBox = {});
