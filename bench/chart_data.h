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
    ~ChartData() {
        for (auto &a : lines) tqFreeArray(&a);
        tqFreeBars(&bars);
    }
};

}  // namespace tqbench
