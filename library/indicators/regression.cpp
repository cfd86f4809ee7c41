// Least-squares lines: over one range, over a moving window, and the
// least-squares moving average that reads the line one bar beyond its window.
//
// Within a window the items are numbered x = 1, 2, … and Σx, Σx², Σy and Σxy
// are single-float sums rounded after every addition. For a full window Σx and
// Σx² depend only on the period, so the moving forms compute them once and
// the kernels accumulate Σy and Σxy for kWindowLanes windows side by side.
#include "indicators/window_blocks.h"

#include <cmath>
#include <type_traits>

namespace tq {
namespace {

struct XSums {
    float sx = 0.0f;
    float sxx = 0.0f;
};

XSums xSums(int count) {
    XSums s;
    for (int x = 1; x <= count; ++x) {
        const float fx = static_cast<float>(x);
        s.sx = s.sx + fx;
        s.sxx = s.sxx + fx * fx;
    }
    return s;
}

// n × Σx² − (Σx)², rounded to single.
float lineDenominator(const XSums &xs, float n) { return n * xs.sxx - xs.sx * xs.sx; }

// slope = (n Σxy − Σx Σy) / denominator; a zero denominator (x does not vary)
// gives slope 0 rather than a division by zero. T is a float or a vector of
// floats, computed lane by lane with the same operations.
template <class T>
TQ_INLINE T lineSlope(const XSums &xs, float n, float denominator, T sy, T sxy) {
    const T numerator = n * sxy - xs.sx * sy;
    if (denominator == 0.0f) return T{};
    return numerator / denominator;
}

template <class T>
TQ_INLINE T lineIntercept(const XSums &xs, float n, T sy, T slope) {
    return sy / n - (xs.sx / n) * slope;
}

// The moving line of one period: Σx, n and the denominator are the same for
// every full window.
struct MovingLine {
    explicit MovingLine(int period)
        : xs(xSums(period)), n(static_cast<float>(period)), denominator(lineDenominator(xs, n)),
          ahead(static_cast<float>(period + 1)) {}
    XSums xs;
    float n, denominator, ahead;
};

// What a line kernel writes for each window: slope and intercept, or the
// least-squares average (the line's value one bar beyond the window).
enum class LineOutput { SlopeAndIntercept, Average };

template <LineOutput kind, class T>
TQ_INLINE void lineValues(const MovingLine &line, T sy, T sxy, T &first, T &second) {
    const T m = lineSlope(line.xs, line.n, line.denominator, sy, sxy);
    const T b = lineIntercept(line.xs, line.n, sy, m);
    if constexpr (kind == LineOutput::Average) {
        first = line.ahead * m + b;
    } else {
        first = m;
        second = b;
    }
}

// Σy and Σxy of 8·groups neighbouring windows starting at x[0 …], then their
// outputs into a[0 …] (and b[0 …]).
template <LineOutput kind, int groups>
TQ_INLINE void lineLanes(const float *x, int period, const MovingLine &line, float *a, float *b) {
    Floats8 sy[groups] = {}, sxy[groups] = {};
    for (int j = 1; j <= period; ++j) {
        const float fx = static_cast<float>(j);
        const float *xj = x + j - 1;
        for (int g = 0; g < groups; ++g) {
            const Floats8 y = load8(xj + g * kFloats8);
            sy[g] = sy[g] + y;
            sxy[g] = sxy[g] + fx * y;
        }
    }
    for (int g = 0; g < groups; ++g) {
        Floats8 first = {}, second = {};
        lineValues<kind>(line, sy[g], sxy[g], first, second);
        store8(a + g * kFloats8, first);
        if constexpr (kind == LineOutput::SlopeAndIntercept) store8(b + g * kFloats8, second);
    }
}

template <LineOutput kind>
TQ_INLINE void lineKernel(const float *x, int count, int period, const MovingLine &line, float *a, float *b) {
    int k = 0;
    for (; k + 4 * kFloats8 <= count; k += 4 * kFloats8) lineLanes<kind, 4>(x + k, period, line, a + k, b + k);
    for (; k + kFloats8 <= count; k += kFloats8) lineLanes<kind, 1>(x + k, period, line, a + k, b + k);
    for (; k < count; ++k) {
        float sy = 0.0f, sxy = 0.0f;
        for (int j = 1; j <= period; ++j) {
            const float y = x[k + j - 1];
            sy = sy + y;
            sxy = sxy + static_cast<float>(j) * y;
        }
        float first = 0.0f, second = 0.0f;
        lineValues<kind>(line, sy, sxy, first, second);
        a[k] = first;
        if constexpr (kind == LineOutput::SlopeAndIntercept) b[k] = second;
    }
}

TQ_WIDE_PATH void linesWide(const float *x, int count, int period, const MovingLine &line, float *m, float *b) {
    lineKernel<LineOutput::SlopeAndIntercept>(x, count, period, line, m, b);
}
TQ_BASE_PATH void linesBase(const float *x, int count, int period, const MovingLine &line, float *m, float *b) {
    lineKernel<LineOutput::SlopeAndIntercept>(x, count, period, line, m, b);
}
TQ_WIDE_PATH void averagesWide(const float *x, int count, int period, const MovingLine &line, float *v, float *) {
    lineKernel<LineOutput::Average>(x, count, period, line, v, nullptr);
}
TQ_BASE_PATH void averagesBase(const float *x, int count, int period, const MovingLine &line, float *v, float *) {
    lineKernel<LineOutput::Average>(x, count, period, line, v, nullptr);
}

}  // namespace
}  // namespace tq

using namespace tq;

extern "C" {

int16_t tqRegressionLine(const TqArray *source, float *slope, float *intercept, uint16_t first,
                         uint16_t last) {
    if (last < first) return TQ_ERR_PARM;
    const FloatView src = floats(source);
    const int end = std::min(int(last) + 1, loopEnd(src));
    XSums xs;
    float sy = 0.0f, sxy = 0.0f;
    float x = 0.0f;
    for (int i = first; i < end; ++i) {
        x = x + 1.0f;
        const float y = src[i];
        xs.sx = xs.sx + x;
        xs.sxx = xs.sxx + x * x;
        sy = sy + y;
        sxy = sxy + x * y;
    }
    const auto n = static_cast<float>(last - first + 1);
    float m = lineSlope(xs, n, lineDenominator(xs, n), sy, sxy);
    if (!std::isfinite(m)) m = 0.0f;
    if (slope) *slope = m;
    if (intercept) *intercept = lineIntercept(xs, n, sy, m);
    return TQ_OK;
}

int16_t tqRegressionLineMv(const TqArray *source, TqArray *slopes, TqArray *intercepts, int16_t period,
                           int16_t start, int16_t end) {
    if (const int16_t status = checkPeriodAndStart(period, start)) return status;
    const FloatView src = floats(source), slopeOut = floats(slopes), interceptOut = floats(intercepts);
    const int stop = std::min(int(end) + 1, loopEnd(src, slopeOut));
    const int interceptEnd = loopEnd(interceptOut);
    const MovingLine line(period);
    const auto kernel = widePath() ? linesWide : linesBase;
    return forEachWindowRun(src, period, start + period - 1, stop, [&](const float *x, int i0, int count) {
        float m[kWindowRun], b[kWindowRun];
        kernel(x, count, period, line, m, b);
        storeRun(slopeOut, i0, m, count, stop);
        storeRun(interceptOut, i0, b, count, interceptEnd);
    });
}

int16_t tqLstSqrMA(const TqArray *source, TqArray *result, int16_t period, int16_t start) {
    if (const int16_t status = checkPeriodAndStart(period, start)) return status;
    const FloatView src = floats(source), dst = floats(result);
    zeroItems(dst, start, start + period - 1);
    const int end = loopEnd(src, dst);
    const MovingLine line(period);
    const auto kernel = widePath() ? averagesWide : averagesBase;
    return forEachWindowRun(src, period, start + period - 1, end, [&](const float *x, int i0, int count) {
        float buffer[kWindowRun];
        float *out = dst.stride == 1 ? dst.base + i0 : buffer;
        kernel(x, count, period, line, out, nullptr);
        if (out == buffer) storeRun(dst, i0, buffer, count, end);
    });
}

}  // extern "C"
