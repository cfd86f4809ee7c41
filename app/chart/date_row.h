// The row under the chart's date strip. The strip names months or week ends;
// this row says which year they belong to: the year of the first visible bar
// at the left and each new year at its first bar. When the bar slots are wide
// enough (a short history, or a chart zoomed far in) every bar gets its full
// date instead.
#pragma once

#include "chart/chart_module.h"

namespace tarvex {

// Text of the row: the chart's footer holds the room for it (an empty
// centred footer takes one text row and writes nothing).
inline constexpr char kDateRowFooter[] = "^";

// Writes the row for the visible bars `view` of `bars` under a painted chart.
void paintDateRow(TqSurface *dc, const TqChartScreen &screen, const TqChartLayout &layout,
                  const TqBars &bars, const VisibleRange &view);

// A day number as an unambiguous date, "2012-12-14"; empty for no date.
QString isoDate(uint16_t day);

}  // namespace tarvex
