// Scrolling and zooming the chart with keys: each step changes only the
// visible bar range of the chart screen and repaints, without recomputing.
#pragma once

#include "chart/chart_module.h"

namespace tarvex {

// The platform's virtual key codes the chart answers to.
enum ChartKeyCode {
    kKeyEnd = 35,
    kKeyHome = 36,
    kKeyLeft = 37,
    kKeyRight = 39,
    kKeyZoomIn = 187,  // the plus/equals key of the main keyboard
    kKeyZoomOut = 189, // the minus key of the main keyboard
};

// Applies one key to the range of a chart of `total` bars and `plotWidth`
// pixels. False for a key the chart does not handle (nothing changes then).
bool navigate(int key, VisibleRange &range, int total, int plotWidth);

// Pixels per bar slot as the chart engine draws them: plotWidth / perscreen in
// whole pixels, 0 without slots.
int pixelsPerBar(int plotWidth, int perscreen);

// Slots across a plot of plotWidth pixels at `spacing` pixels a bar: as many
// as fit whole, so the bars fill the plot (at least 1).
int slotsFor(int plotWidth, int spacing);

// Moves the range by `bars` (positive: towards older bars, as dragging the
// chart to the right does), as far as the arrow keys may go: the first bar
// stays between 0 and total - 2. False when it did not move.
bool scrollBy(VisibleRange &range, int bars, int total);

// Applies the key to ChartView over ChartBars and repaints the chart onto the
// surface, scaled to the bars now visible. Keys the chart does not handle,
// and any key while no bars are loaded, change and paint nothing. True when
// it painted.
bool ChartKey(TqSurface *dc, int key);

}  // namespace tarvex
