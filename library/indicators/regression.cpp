// Least-squares lines: over one range, over a moving window, and the
// least-squares moving average that reads the line one bar beyond its window.
//
// Within a window the items are numbered x = 1, 2, … and Σx, Σx², Σy and Σxy
// are single-float sums rounded after every addition. For a full window Σx and
// Σx² depend only on the period, so the moving forms compute them once and
// the kernels accumulate Σy and Σxy for kWindowLanes windows side by side.
#include "indicators/window_blocks.h"

#include <cmath>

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
// gives slope 0 rather than a division by zero.
float lineSlope(const XSums &xs, float n, float denominator, float sy, float sxy) {
    const float numerator = n * sxy - xs.sx * sy;
    return denominator != 0.0f ? numerator / denominator : 0.0f;
}

float lineIntercept(const XSums &xs, float n, float sy, float slope) {
    return sy / n - (xs.sx / n) * slope;
}

// Σy and Σxy of the windows of items i0 … i0 + count − 1; calls
// emit(k0, sy, sxy, lanes) for each group of lanes windows starting at k0.
template <class X, class Emit>
void lineSumsRun(X x, int count, int period, Emit &&emit) {
    int k0 = 0;
    for (; k0 + kWindowLanes <= count; k0 += kWindowLanes) {
        float sy[kWindowLanes] = {};
        float sxy[kWindowLanes] = {};
        for (int j = 1; j <= period; ++j) {
            const float fx = static_cast<float>(j);
            const X xj = x + (k0 + j - 1);
            for (int k = 0; k < kWindowLanes; ++k) {
                const float y = xj[k];
                sy[k] = sy[k] + y;
                sxy[k] = sxy[k] + fx * y;
            }
        }
        emit(k0, sy, sxy, kWindowLanes);
    }
    for (; k0 < count; ++k0) {
        float sy = 0.0f, sxy = 0.0f;
        for (int j = 1; j <= period; ++j) {
            const float y = x[k0 + j - 1];
            sy = sy + y;
            sxy = sxy + static_cast<float>(j) * y;
        }
        emit(k0, &sy, &sxy, 1);
    }
}

template <class D>
void leastSquaresRun(const float *sy, const float *sxy, int lanes, D d, const XSums &xs, float n,
                     float denominator, float ahead) {
    for (int k = 0; k < lanes; ++k) {
        const float slope = lineSlope(xs, n, denominator, sy[k], sxy[k]);
        d[k] = ahead * slope + lineIntercept(xs, n, sy[k], slope);
    }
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
    const XSums xs = xSums(period);
    const auto n = static_cast<float>(period);
    const float denominator = lineDenominator(xs, n);
    forEachWindowRun(src, period, start + period - 1, stop, [&](auto x, int i0, int count) {
        lineSumsRun(x, count, period, [&](int k0, const float *sy, const float *sxy, int lanes) {
            for (int k = 0; k < lanes; ++k) {
                const int i = i0 + k0 + k;
                const float m = lineSlope(xs, n, denominator, sy[k], sxy[k]);
                slopeOut[i] = m;
                if (i < interceptEnd) interceptOut[i] = lineIntercept(xs, n, sy[k], m);
            }
        });
    });
    return TQ_OK;
}

int16_t tqLstSqrMA(const TqArray *source, TqArray *result, int16_t period, int16_t start) {
    if (const int16_t status = checkPeriodAndStart(period, start)) return status;
    const FloatView src = floats(source), dst = floats(result);
    zeroItems(dst, start, start + period - 1);
    const XSums xs = xSums(period);
    const auto n = static_cast<float>(period);
    const float denominator = lineDenominator(xs, n);
    const auto ahead = static_cast<float>(period + 1);
    forEachWindowRun(src, period, start + period - 1, loopEnd(src, dst), [&](auto x, int i0, int count) {
        lineSumsRun(x, count, period, [&](int k0, const float *sy, const float *sxy, int lanes) {
            const int i = i0 + k0;
            if (dst.stride == 1)
                leastSquaresRun(sy, sxy, lanes, PlainItems{dst.base + i}, xs, n, denominator, ahead);
            else
                leastSquaresRun(sy, sxy, lanes, StridedItems{&dst[i], dst.stride}, xs, n, denominator, ahead);
        });
    });
    return TQ_OK;
}

}  // extern "C"
