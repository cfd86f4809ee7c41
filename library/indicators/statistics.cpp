// Window statistics of arrays and bar sets, slopes, rescaling, the last
// swing high and low, and Fibonacci levels.
#include "indicators/loops.h"

#include <cmath>

using namespace tq;

namespace {

// Item i, or 0 beyond the array (out-of-range reads give 0).
float itemOrZero(const FloatView &v, int i) { return i >= 0 && i < loopEnd(v) ? v[i] : 0.0f; }

// The walk of tqLastHigh (rising = +1) and tqLastLow (rising = -1): back from
// the later position (limited to the last item) over the leg that ends there,
// then over the opposite leg to the turning point. The positions are used as
// given, so a start beyond the data compares 0.0 there; an array without
// items has no position to give (-1).
int16_t lastTurn(const TqArray *array, uint16_t a, uint16_t b, int rising) {
    const FloatView v = floats(array);
    const int n = loopEnd(v);
    if (n == 0) return -1;
    const int bound = std::min(a, b);
    int e = std::min<int>(std::max(a, b), n - 1);
    // up(e): item e lies beyond its predecessor on the leg's side.
    const auto up = [&](int i) { return rising > 0 ? v[i] > v[i - 1] : v[i] < v[i - 1]; };
    const auto down = [&](int i) { return rising > 0 ? v[i] < v[i - 1] : v[i] > v[i - 1]; };
    while (e > bound && up(e)) --e;
    while (e > bound && down(e)) --e;
    if (e > bound) return int16_t(e);
    const float atA = itemOrZero(v, a), atBound = itemOrZero(v, bound);
    const bool keepA = rising > 0 ? atA >= atBound : atA <= atBound;
    return int16_t(keepA ? a : bound);
}

}  // namespace

extern "C" {

int16_t tqArrayStats(const TqArray *array, float *minimum, float *maximum, float *average, float *sum,
                     uint16_t first, uint16_t last, int16_t skip) {
    const FloatView v = floats(array);
    const int end = std::min(int(last) + 1, loopEnd(v));
    float low = itemOrZero(v, first), high = low, total = 0.0f;
    int count = 0;
    for (int i = first; i < end; ++i) {
        const float x = v[i];
        const bool skipped = skip != 0 && x == 0.0f;
        if (x <= low && !skipped) low = x;
        if (x >= high) high = x;
        if (!skipped) {
            total = total + x;
            ++count;
        }
    }
    if (minimum) *minimum = low;
    if (maximum) *maximum = high;
    if (sum) *sum = total;
    if (average) *average = count > 0 ? total / static_cast<float>(count) : 0.0f;
    return TQ_OK;
}

int16_t tqArrayStatsPos(const TqArray *array, int16_t *minimumPos, int16_t *maximumPos, uint16_t first,
                        uint16_t last, int16_t skip) {
    const FloatView v = floats(array);
    const int end = std::min(int(last) + 1, loopEnd(v));
    const int from = std::min<int>(first, kMaxLoopItems);
    int lowPos = from, highPos = from;
    float low = itemOrZero(v, from), high = low;
    for (int i = from; i < end; ++i) {
        const float x = v[i];
        if (x < low && !(skip != 0 && x == 0.0f)) {
            low = x;
            lowPos = i;
        }
        if (x > high) {
            high = x;
            highPos = i;
        }
    }
    if (minimumPos) *minimumPos = int16_t(lowPos);
    if (maximumPos) *maximumPos = int16_t(highPos);
    return TQ_OK;
}

// A first bar beyond the bars reads 0.0 there: both extremes are 0.0.
int16_t tqBarStats(const TqBars *bars, float *lowest, float *highest, uint16_t first, uint16_t last) {
    if (bars == nullptr) return TQ_ERR_PARM;
    const FloatView prices[4] = {floats(&bars->open), floats(&bars->high), floats(&bars->low),
                                 floats(&bars->close)};
    const int count = std::min({int(bars->barsize), loopEnd(prices[0], prices[1], prices[2], prices[3])});
    float low = first < count ? prices[3][first] : 0.0f, high = low;
    const int end = std::min(int(last) + 1, count);
    for (int i = first; i < end; ++i) {
        for (const FloatView &p : prices) {
            const float x = p[i];
            if (x != 0.0f && x < low) low = x;
            if (x > high) high = x;
        }
    }
    if (lowest) *lowest = low;
    if (highest) *highest = high;
    return TQ_OK;
}

float tqSlopePts(float x1, float y1, float x2, float y2) {
    if (x2 == x1) return 0.0f;
    return (y2 - y1) / (x2 - x1);
}

float tqSlopeArrayPts(const TqArray *array, uint16_t i, uint16_t j) {
    if (i == j) return 0.0f;
    const FloatView v = floats(array);
    return (itemOrZero(v, j) - itemOrZero(v, i)) / static_cast<float>(int(j) - int(i));
}

int16_t tqScaleArray(const TqArray *source, TqArray *result, float sourceMin, float sourceMax,
                     float targetMin, float targetMax, int16_t skip, int16_t start) {
    if (const int16_t status = checkStart(start)) return status;
    const FloatView src = floats(source), dst = floats(result);
    if (sourceMin == 0.0f && sourceMax == 0.0f && loopEnd(src) > start)
        tqArrayStats(source, &sourceMin, &sourceMax, nullptr, nullptr, uint16_t(start),
                     uint16_t(loopEnd(src) - 1), skip);
    const float span = std::fabs(sourceMax - sourceMin);
    const float factor = span != 0.0f ? std::fabs(targetMax - targetMin) / span : 0.0f;
    const int end = loopEnd(src, dst);
    for (int i = start; i < end; ++i) dst[i] = (src[i] - sourceMin) * factor + targetMin;
    return TQ_OK;
}

int16_t tqLastHigh(const TqArray *array, uint16_t a, uint16_t b) { return lastTurn(array, a, b, +1); }

int16_t tqLastLow(const TqArray *array, uint16_t a, uint16_t b) { return lastTurn(array, a, b, -1); }

int16_t tqFibonacciRetrace(double a, double b, double *level1, double *level2, double *level3) {
    const double d = a - b;
    if (level1) *level1 = a == b ? a : b + 0.382 * d;
    if (level2) *level2 = a == b ? a : b + 0.5 * d;
    if (level3) *level3 = a == b ? a : b + 0.618 * d;
    return TQ_OK;
}

int16_t tqFibonacciProject(double a, double b, double *level1, double *level2, double *level3) {
    const double d = b - a;
    if (level1) *level1 = a == b ? a : b + 1.618 * d;
    if (level2) *level2 = a == b ? a : b + 2.618 * d;
    if (level3) *level3 = a == b ? a : b + 4.236 * d;
    return TQ_OK;
}

}  // extern "C"
