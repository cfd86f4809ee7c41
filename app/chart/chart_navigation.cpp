/*
 * Moves and zooms the visible range of bars for the chart's keys. navigate changes first, last and
 * the slots on screen of a copy of ChartView. ChartKey stores that copy and repaints whenever the
 * key is one of the six handled, even if the range did not move. scrollBy shifts a range by a
 * count of bars.
 */
#include "chart/chart_navigation.h"

#include "chart/chart_module.h"

#include <algorithm>
#include <cmath>

namespace tarvex {

namespace {

// Nearest whole number, halves to the even one.
int roundEven(double x) { return static_cast<int>(std::nearbyint(x)); }

}  // namespace

int pixelsPerBar(int plotWidth, int perscreen) {
    return perscreen > 0 ? plotWidth / perscreen : 0;
}

int slotsFor(int plotWidth, int spacing) {
    return spacing > 0 ? std::max(1, plotWidth / spacing) : 1;
}

bool scrollBy(VisibleRange &range, int bars, int total) {
    if (total <= 0 || range.perscreen <= 0)
        return false;
    // first stays at most total - 2, so at least two bars stay in view; scrolling by 5 from first
    // 3 stops at 0, and an unchanged first reports no move.
    const int first = std::clamp(range.first - bars, 0, std::max(0, total - 2));
    if (first == range.first)
        return false;
    range.first = first;
    range.last = std::min(first + range.perscreen - 1, total - 1);
    return true;
}

bool navigate(int key, VisibleRange &range, int total, int plotWidth) {
    int &f = range.first;
    int &l = range.last;
    int &n = range.perscreen;
    const int t = total;
    switch (key) {
    case kKeyHome:
        if (f != 0) {
            f = 0;
            l = std::min(t - 1, n - 1);
        }
        return true;
    case kKeyEnd:
        if (t != l + 1) {
            f = std::max(0, t - n);
            l = t - 1;
        }
        return true;
    case kKeyLeft:
        if (f != 0) {
            // Half a screen back, with ties rounded to the even number: first 30 with 25 slots
            // gives 17.5, rounded to 18.
            f = roundEven(std::max(0.0, f - n / 2.0));
            l = std::min(f + n - 1, t - 1);
        }
        return true;
    case kKeyRight:
        if (t != f + 1) {
            f = roundEven(std::min(f + n / 2.0, t - 2.0));
            l = std::min(f + n - 1, t - 1);
        }
        return true;
    case kKeyZoomIn: {
        const int p = pixelsPerBar(plotWidth, n);
        // Zooming in widens each bar by one pixel, up to 40 pixels. A 600-pixel plot with 60 slots
        // is 10 pixels a bar, which becomes 600 / 11 = 54 slots ending at the same last bar.
        if (n > 0 && p <= 39) {
            n = slotsFor(plotWidth, p + 1);
            f = std::max(0, l - n + 1);
            l = std::min(f + n - 1, t - 1);
        }
        return true;
    }
    case kKeyZoomOut: {
        const int p = pixelsPerBar(plotWidth, n);
        if (n > 0 && p >= 2) {
            // Taking n + 1 adds at least one slot even when one pixel less per bar fits no more
            // whole slots.
            n = std::max(n + 1, slotsFor(plotWidth, p - 1));
            f = std::max(0, l - n + 1);
            l = std::min(f + n - 1, t - 1);
        }
        return true;
    }
    default:
        return false;
    }
}

bool ChartKey(TqSurface *dc, int key) {
    if (ChartBars.barsize <= 0)
        return false;
    VisibleRange range = ChartView;
    if (!navigate(key, range, ChartBars.barsize, ChartLayout.plotright - ChartLayout.plotleft + 1))
        return false;
    ChartView = range;
    return PaintVisibleBars(dc);
}

}  // namespace tarvex
