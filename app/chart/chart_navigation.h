// Scrolling and zooming the chart with keys: each step changes only the
// visible bar range of the chart screen and repaints, without recomputing.
#pragma once

#include "tqcore32.h"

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

// The visible range: first and last bar, and the bar slots across the plot.
struct VisibleRange {
    int first = 0;
    int last = 0;
    int perscreen = 0;
};

// Applies one key to the range of a chart of `total` bars and `plotWidth`
// pixels. False for a key the chart does not handle (nothing changes then).
bool navigate(int key, VisibleRange &range, int total, int plotWidth);

// Pixels per bar slot: round(plotWidth / perscreen), 0 without slots.
int pixelsPerBar(int plotWidth, int perscreen);

// Applies the key to ChartScreen as ChartLayout describes it and repaints the
// chart onto the surface. Keys the chart does not handle, and any key while no
// bars are loaded, change and paint nothing. True when it painted.
bool ChartKey(TqSurface *dc, int key);

}  // namespace tarvex
