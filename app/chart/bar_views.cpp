/*
 * Cuts a run of items out of an array or bar set without copying. arrayView moves the base pointer
 * to the first item and shortens the length, keeping the stride and the element type. barsView
 * does the same for all eight columns with one first and count.
 */
#include "chart/bar_views.h"

#include <algorithm>
#include <cstdint>

namespace tarvex {

TqArray arrayView(const TqArray &array, int first, int count) {
    if (array.base == nullptr)
        return TqArray{};
    first = std::clamp(first, 0, static_cast<int>(array.length));
    // first is clamped before count, so count never reaches past the end: length 100, first 95 and
    // count 20 give count 5.
    count = std::clamp(count, 0, static_cast<int>(array.length) - first);
    TqArray view = array;
    // Item i lies at element i * stride + column of the block; the elements
    // are 16-bit integers or single floats.
    const std::ptrdiff_t bytes = array.intflag ? sizeof(uint16_t) : sizeof(float);
    view.base = static_cast<char *>(array.base) + static_cast<std::ptrdiff_t>(first) * array.stride * bytes;
    view.length = static_cast<uint16_t>(count);
    return view;
}

TqBars barsView(const TqBars &bars, int first, int count) {
    TqBars view = bars;
    first = std::clamp(first, 0, std::max(0, static_cast<int>(bars.barsize)));
    count = std::clamp(count, 0, std::max(0, static_cast<int>(bars.barsize) - first));
    for (TqArray TqBars::*member : {&TqBars::date, &TqBars::time, &TqBars::open, &TqBars::high,
                                    &TqBars::low, &TqBars::close, &TqBars::volume, &TqBars::openint})
        view.*member = arrayView(bars.*member, first, count);
    view.barsize = static_cast<int16_t>(count);
    view.datasize = static_cast<int16_t>(count);
    return view;
}

}  // namespace tarvex
