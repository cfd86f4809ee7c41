// What the volume and breadth indicators share: the volume and open-interest
// views of a bar set, the loop end over bars and outputs, and reads that give
// 0 outside an array.
#pragma once

#include "indicators/bar_view.h"

#include <algorithm>

namespace tq {

inline FloatView volumeOf(const TqBars *bars) { return bars ? floats(&bars->volume) : FloatView{}; }
inline FloatView openInterestOf(const TqBars *bars) {
    return bars ? floats(&bars->openint) : FloatView{};
}

// First position outside the bars or any of the given views.
template <class... Views>
inline int barLoopEnd(const BarView &b, const Views &...views) {
    if constexpr (sizeof...(views) == 0)
        return b.count;
    else
        return std::min(b.count, loopEnd(views...));
}

// Item i of v, or 0 when i is outside it (the library's out-of-range read).
inline float itemOrZero(const FloatView &v, int i) { return i >= 0 && i < loopEnd(v) ? v[i] : 0.0f; }

}  // namespace tq
