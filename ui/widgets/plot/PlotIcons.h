#pragma once

#include "ui/widgets/drawing/Canvas.h"
#include "ui/widgets/plot/PlotTool.h"

/// The symbol of a tool, sixteen pixels across.
void PaintPlotIcon(CCanvas& canvas, PlotTool tool, POINT centre, COLORREF colour);
