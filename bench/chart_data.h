// The chart the chart benchmarks draw: a random-walk daily series of 3500
// bars with two averages, an RSI and its average.
#pragma once

#include "tqcore32.h"

#include <algorithm>
#include <cmath>

namespace tqbench {

// A random-walk daily series with its indicator lines.
struct ChartData {
    static constexpr int kBars = 3500;
    TqBars bars{};
    TqArray lines[4]{};
    ChartData() {
        tqAllocBars(&bars, kBars);
        float price = 40;
        uint16_t day = tqYMDToJulian(2000, 1, 3);
        for (uint16_t i = 0; i < kBars; ++i) {
            while (tqJulianDOW(day) == 0 || tqJulianDOW(day) == 6) ++day;
            const float move = std::sin(i * 0.37f) + std::sin(i * 0.011f) * 0.8f;
            const float open = price;
            price = std::max(1.0f, price + move * 0.6f);
            tqSetArrayItem(&bars.date, i, day++);
            tqSetArrayItem(&bars.open, i, open);
            tqSetArrayItem(&bars.high, i, std::max(open, price) + 0.4f);
            tqSetArrayItem(&bars.low, i, std::min(open, price) - 0.4f);
            tqSetArrayItem(&bars.close, i, price);
            tqSetArrayItem(&bars.volume, i, 1e6f + 4e5f * std::sin(i * 0.9f));
        }
        for (auto &a : lines) tqAllocArray(&a, kBars);
        tqSimpleMA(&bars.close, &lines[0], 20, 0);
        tqSimpleMA(&bars.close, &lines[1], 50, 0);
        tqRSI(&bars.close, &lines[2], 14, 0);
        tqSimpleMA(&lines[2], &lines[3], 9, 0);
    }
    // The seven lines and three reference lines of a 1920 x 1080 chart
    // showing 400 bars, defined anew on a screen that may hold old ones.
    void define(TqChartScreen &screen) const {
        const TqArray none{};
        const TqBars noBars{};
        screen.nlines = screen.ngrids = 0;
        screen.right = 1919;
        screen.bottom = 1079;
        screen.perscreen = 400;
        tqChartLineDef(&screen, 1, &bars.volume, &noBars, 0, 4.0f * 1.4e6f, 4, 0x808080, 0xC0C0C0, 0);
        tqChartLineDef(&screen, 1, &none, &bars, 0, 0, 3, 0, 0xFFFFFF, 0);
        tqChartLineDef(&screen, 1, &lines[0], &noBars, 1, 1, 5, 0xFF0000, 0, 0);
        tqChartLineDef(&screen, 1, &lines[1], &noBars, 1, 1, 5, 0x00FF00, 0, 0);
        tqChartLineDef(&screen, 2, &lines[2], &noBars, 0, 100, 5, 0x0000FF, 0, 0);
        tqChartLineDef(&screen, 2, &lines[3], &noBars, 0, 100, 5, 0x000080, 0, 0);
        tqChartLineDef(&screen, 3, &bars.volume, &noBars, 0, 0, 7, 0x808080, 0xC0C0C0, 0x0F0F);
        tqChartGridDef(&screen, 2, 30, 0, 100, 0x008000, 2);
        tqChartGridDef(&screen, 2, 70, 0, 100, 0x008000, 2);
        tqChartGridDef(&screen, 3, 1e6f, 0, 2e6f, 0x008000, 1);
    }
    ~ChartData() {
        for (auto &a : lines) tqFreeArray(&a);
        tqFreeBars(&bars);
    }
};

}  // namespace tqbench
