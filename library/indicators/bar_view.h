// The price arrays of a bar set as float views, with the number of bars that
// every one of them really holds.
#pragma once

#include "indicators/loops.h"

#include <algorithm>
#include <cmath>

namespace tq {

struct BarView {
    FloatView open, high, low, close, volume;
    // Bars in use (barsize), never more than any price array holds, so that a
    // record whose counts disagree cannot lead a loop outside an array.
    int count = 0;
};

inline BarView barView(const TqBars *bars) {
    BarView v;
    if (bars == nullptr) return v;
    v.open = floats(&bars->open);
    v.high = floats(&bars->high);
    v.low = floats(&bars->low);
    v.close = floats(&bars->close);
    v.volume = floats(&bars->volume);
    const int used = std::max<int>(bars->barsize, 0);
    v.count = std::min(used, loopEnd(v.high, v.low, v.close));
    return v;
}

// True high and true low of bar i (0 outside the bars): the bar's own high
// and low widened to the previous close; bar 0 has no previous close.
inline float trueHigh(const BarView &b, int i) {
    if (i < 0 || i >= b.count) return 0.0f;
    if (i == 0) return b.high[0];
    return std::max(b.high[i], b.close[i - 1]);
}

inline float trueLow(const BarView &b, int i) {
    if (i < 0 || i >= b.count) return 0.0f;
    if (i == 0) return b.low[0];
    return std::min(b.low[i], b.close[i - 1]);
}

// True range of bar i ≥ 1 as a series item: the largest of the bar's range
// and its distances from the previous close, taken in double precision.
// Items is a FloatView or one of the item accessors of loops.h.
template <class Items>
inline __attribute__((always_inline)) float trueRangeOf(const Items &high, const Items &low, const Items &close,
                                                        int i) {
    const double h = high[i], l = low[i], pc = close[i - 1];
    return static_cast<float>(std::max({std::fabs(h - l), std::fabs(h - pc), std::fabs(l - pc)}));
}

inline float trueRangeItem(const BarView &b, int i) { return trueRangeOf(b.high, b.low, b.close, i); }

}  // namespace tq
