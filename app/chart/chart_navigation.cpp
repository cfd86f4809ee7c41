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
    return perscreen > 0 ? roundEven(static_cast<double>(plotWidth) / perscreen) : 0;
}

bool navigate(int key, VisibleRange &range, int total, int plotWidth) {
    int &f = range.first;
    int &l = range.last;
    int &n = range.perscreen;
    const int t = total;
    const double w = plotWidth;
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
        if (n > 0 && p <= 39) {
            n = roundEven(w / (p + 1));
            f = std::max(0, l - n + 1);
            l = std::min(f + n - 1, t - 1);
        }
        return true;
    }
    case kKeyZoomOut: {
        const int p = pixelsPerBar(plotWidth, n);
        if (n > 0 && p >= 2) {
            n = roundEven(std::max(n + 1.0, w / (p - 1)));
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
    if (ChartBars.barsize == 0)
        return false;
    VisibleRange range{ChartScreen.first, ChartScreen.last, ChartScreen.perscreen};
    if (!navigate(key, range, ChartLayout.total,
                  ChartLayout.plotright - ChartLayout.plotleft + 1))
        return false;
    ChartScreen.first = static_cast<int16_t>(range.first);
    ChartScreen.last = static_cast<int16_t>(range.last);
    ChartScreen.perscreen = static_cast<int16_t>(range.perscreen);
    tqChartPaint(dc, &ChartScreen, &ChartLayout);
    return true;
}

}  // namespace tarvex
