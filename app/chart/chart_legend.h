// The legend of the chart: the name and period of every line over the prices
// and of both indicators under them, each in its line's colour, written at
// the top left of its pane.
#pragma once

#include "tqcore32.h"

#include <QString>
#include <vector>

namespace tarvex {

struct LegendEntry {
    int pane;        // 0 the price pane, 1 the indicator pane
    QString text;    // "WMA 20", "RSI 9" and so on
    uint32_t color;  // the line's colour
};

// The entries of the current technical settings, in drawing order.
std::vector<LegendEntry> legendEntries();

// Writes the entries over the panes of a painted chart.
void paintLegend(TqSurface *dc, const TqChartScreen &screen, const TqChartLayout &layout);

}  // namespace tarvex
