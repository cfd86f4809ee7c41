// Point and figure: columns of rising X and falling O boxes built from closes
// or from highs and lows, and their text chart.
#include "chart/chart_internal.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace {

using tq::FloatView;
using tq::chart::itemAt;

// The column being built and where it goes in the column bar set.
struct Columns {
    TqBars *out;
    TqArray *map;
    const TqBars *in;
    float box;
    int k = 0;
    float high = 0, low = 0;
    int direction = 0;

    void set(TqArray &a, float v) { tqSetArrayItem(&a, static_cast<uint16_t>(k), v); }
    // Starts column k with the date and time of input bar i.
    void begin(int i, float h, float l, float open, int dir) {
        set(out->date, tqGetArrayItem(&in->date, static_cast<uint16_t>(i)));
        set(out->time, tqGetArrayItem(&in->time, static_cast<uint16_t>(i)));
        high = h;
        low = l;
        direction = dir;
        set(out->open, open);
        store();
    }
    void store() {
        set(out->high, high);
        set(out->low, low);
        set(out->openint, static_cast<float>(direction));
    }
    // Closes column k at its extreme and opens the reversal column k + 1.
    void reverse(int i, float newHigh, float newLow) {
        store();
        set(out->close, direction == 1 ? high : low);
        set(out->volume, std::floor((high - low + box) / box));
        ++k;
        const int dir = direction == 1 ? -1 : 1;
        begin(i, newHigh, newLow, dir == 1 ? newLow : newHigh, dir);
    }
    void finish() {
        store();
        set(out->close, direction == 1 ? high : low);
    }
    void mapTo(int i, float column) { tqSetArrayItem(map, static_cast<uint16_t>(i), column); }
};

// Allocates both outputs for the input's bars; the status of the allocation.
int16_t allocate(const TqBars *bars, TqBars *columns, TqArray *map) {
    const uint16_t n = static_cast<uint16_t>(bars->barsize > 0 ? bars->barsize : 0);
    int16_t status = tqAllocBars(columns, n);
    if (status != TQ_OK) return status;
    status = tqAllocArray(map, n);
    if (status != TQ_OK) tqFreeBars(columns);
    return status;
}

bool usableBox(float box, float reversal) {
    return std::isfinite(box) && box > 0 && std::isfinite(reversal);
}

int16_t finish(Columns &col) {
    col.finish();
    return tqReAllocBars(col.out, static_cast<uint16_t>(col.k + 1));
}

// The grid level at or below x: x less its remainder by box, where an x within
// the rounding of single floats below the next level counts as lying on it
// (149.9 with a box of 0.1 is on the grid, though 149.9 / 0.1 in floats comes
// out just below 1499).
float gridFloor(float x, float box) {
    const float level = x - std::fmod(x, box);
    const float next = level + box;
    const float tolerance = 8 * std::numeric_limits<float>::epsilon() * std::max(std::fabs(x), box);
    return next - x <= tolerance ? next : level;
}

// A level as its label shows it: the label truncates to thousandths, and the
// level of a decimal box is seldom exact in binary (149.9 lies just below),
// so half a thousandth away from zero makes the label the nearest one.
double labelLevel(double level) { return level + std::copysign(0.0005, level); }

}  // namespace

extern "C" {

int16_t tqBars2PNF(const TqBars *bars, TqBars *columns, TqArray *map, float box, float reversal,
                   int16_t start) {
    if (bars == nullptr || columns == nullptr || map == nullptr) return TQ_ERR_PARM;
    const int16_t status = allocate(bars, columns, map);
    if (status != TQ_OK) return status;
    const int n = bars->barsize;
    // The seed bar after the start must exist, and a box must have a size.
    if (start < 0 || start + 1 >= n || !usableBox(box, reversal)) return TQ_ERR_PARM;
    const FloatView c = tq::floats(&bars->close);
    Columns col{columns, map, bars, box};
    const float seed = itemAt(c, start + 1);
    col.begin(start + 1, seed, seed, 0, 0);

    int i = start + 2;
    for (; i < n && std::fabs(itemAt(c, start) - itemAt(c, i)) < box; ++i) {
        if (itemAt(c, i) > col.high) col.high = itemAt(c, i);
        if (itemAt(c, i) < col.low) col.low = itemAt(c, i);
        col.mapTo(i, 0);
    }
    if (i >= n) return TQ_ERR_PARM;
    col.direction = itemAt(c, start) > itemAt(c, i) ? -1 : 1;

    const float move = box * reversal;
    for (; i < n; ++i) {
        const float ci = itemAt(c, i);
        if (col.direction != 1) {
            if (ci < col.low) col.low = ci;
            if (ci - col.low >= move) col.reverse(i, ci, col.low + box);
        } else {
            if (ci > col.high) col.high = ci;
            if (col.high - ci >= move) col.reverse(i, col.high - box, ci);
        }
        col.mapTo(i, static_cast<float>(col.k));
    }
    return finish(col);
}

int16_t tqBars2PNFhilo(const TqBars *bars, TqBars *columns, TqArray *map, float box,
                       float reversal, int16_t start) {
    if (bars == nullptr || columns == nullptr || map == nullptr) return TQ_ERR_PARM;
    const int16_t status = allocate(bars, columns, map);
    if (status != TQ_OK) return status;
    const int n = bars->barsize;
    if (start < 0 || start + 1 >= n || !usableBox(box, reversal)) return TQ_ERR_PARM;
    const FloatView h = tq::floats(&bars->high), l = tq::floats(&bars->low);
    Columns col{columns, map, bars, box};
    col.begin(start + 1, itemAt(h, start + 1), itemAt(l, start + 1), 0, 0);

    int i = start + 2;
    for (; i < n && col.direction == 0; ++i) {
        if (itemAt(h, i) >= col.high + box) {
            col.high = itemAt(h, i);
            if (itemAt(l, i) > col.low) col.direction = 1;
        }
        if (itemAt(l, i) <= col.low - box) {
            col.low = itemAt(l, i);
            if (itemAt(h, i) < col.high) col.direction = -1;
        }
        col.mapTo(i, 0);
    }
    if (col.direction == 0) return TQ_ERR_PARM;

    const float move = box * reversal;
    for (; i < n; ++i) {
        const float hi = itemAt(h, i), lo = itemAt(l, i);
        if (col.direction != 1) {
            if (lo < col.low) col.low = lo;
            if (lo >= col.low + move) col.reverse(i, hi, col.low + box);
        } else {
            if (hi > col.high) col.high = hi;
            if (hi <= col.high - move) col.reverse(i, col.high - box, lo);
        }
        col.mapTo(i, static_cast<float>(col.k));
    }
    return finish(col);
}

int16_t tqPNFchart(const TqBars *columns, float box, const char *path, int16_t append) {
    if (columns == nullptr || path == nullptr || !(std::isfinite(box) && box > 0))
        return TQ_ERR_PARM;
    const int n = columns->barsize;
    const float t = box / 10;
    float highest = 0, lowest = 0;
    if (n > 0) {
        tqArrayStats(&columns->high, nullptr, &highest, nullptr, nullptr, 0,
                     static_cast<uint16_t>(n - 1), 1);
        tqArrayStats(&columns->low, &lowest, nullptr, nullptr, nullptr, 0,
                     static_cast<uint16_t>(n - 1), 1);
    }
    const float top = (highest + t) - std::fmod(highest + t, box);
    const float bottom = gridFloor(lowest, box) - t;
    // A box too small for the price range would write an endless chart.
    if (!std::isfinite(top) || !std::isfinite(bottom) || (top - bottom) / box > 65535)
        return TQ_ERR_PARM;

    std::FILE *out = std::fopen(path, append ? "a" : "w");
    if (out == nullptr) return TQ_ERR_FILE_OPEN;
    const FloatView high = tq::floats(&columns->high), low = tq::floats(&columns->low),
                    direction = tq::floats(&columns->openint);
    // Each level is top - j x box, so no rounding piles up from row to row.
    const double step = box;
    const int rows = n > 0 ? static_cast<int>(std::floor((double(top) - double(bottom)) / step)) + 1 : 0;
    for (int j = 0; j < rows; ++j) {
        const double p = double(top) - j * step;
        tq::writef(out, "\n%s ", tq::fixedText(labelLevel(p), 5, 3).c_str());
        for (int k = 0; k < n; ++k) {
            const bool outside = p + t < itemAt(low, k) || p - t > itemAt(high, k);
            std::fputc(outside ? ' ' : itemAt(direction, k) > 0 ? 'X' : 'O', out);
        }
    }
    const bool written = std::fclose(out) == 0;
    return written ? TQ_OK : TQ_ERR_FILE_WRITE;
}

}  // extern "C"
