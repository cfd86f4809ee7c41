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
// gives slope 0 rather than a division by zero. T is a float or FloatLanes,
// computed lane by lane with the same operations.
template <class T>
T lineSlope(const XSums &xs, float n, float denominator, T sy, T sxy) {
    const T numerator = n * sxy - xs.sx * sy;
    if (denominator == 0.0f) return T{};
    return numerator / denominator;
}

template <class T>
T lineIntercept(const XSums &xs, float n, T sy, T slope) {
    return sy / n - (xs.sx / n) * slope;
}

// Σy and Σxy of the windows of items i0 … i0 + count − 1. Over plain items
// kWindowLanes windows are summed at once, lane by lane, and handed to
// block(k0, sy, sxy) as kLaneGroups FloatLanes each; every other window goes
// to one(k0, sy, sxy) as floats.
template <class X, class Block, class One>
void lineSumsRun(X x, int count, int period, Block &&block, One &&one) {
    int k0 = 0;
    if constexpr (std::is_same_v<X, PlainItems>) {
        for (; k0 + kWindowLanes <= count; k0 += kWindowLanes) {
            FloatLanes sy[kLaneGroups] = {}, sxy[kLaneGroups] = {};
            for (int j = 1; j <= period; ++j) {
                const FloatLanes fx = splatLanes(static_cast<float>(j));
                const float *xj = x.p + k0 + j - 1;
                for (int g = 0; g < kLaneGroups; ++g) {
                    const FloatLanes y = loadLanes(xj + g * kLaneWidth);
                    sy[g] = sy[g] + y;
                    sxy[g] = sxy[g] + fx * y;
                }
            }
            block(k0, sy, sxy);
        }
    }
    for (; k0 < count; ++k0) {
        float sy = 0.0f, sxy = 0.0f;
        for (int j = 1; j <= period; ++j) {
            const float y = x[k0 + j - 1];
            sy = sy + y;
            sxy = sxy + static_cast<float>(j) * y;
        }
        one(k0, sy, sxy);
    }
}

// The lanes of values[] written to d[0 …].
template <class D>
void storeBlock(D d, const FloatLanes (&values)[kLaneGroups]) {
    float flat[kWindowLanes];
    std::memcpy(flat, values, sizeof flat);
    for (int k = 0; k < kWindowLanes; ++k) d[k] = flat[k];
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
    const auto put = [&](int i, float m, float b) {
        slopeOut[i] = m;
        if (i < interceptEnd) interceptOut[i] = b;
    };
    forEachWindowRun(src, period, start + period - 1, stop, [&](auto x, int i0, int count) {
        lineSumsRun(
            x, count, period,
            [&](int k0, const FloatLanes(&sy)[kLaneGroups], const FloatLanes(&sxy)[kLaneGroups]) {
                for (int g = 0; g < kLaneGroups; ++g) {
                    const FloatLanes m = lineSlope(xs, n, denominator, sy[g], sxy[g]);
                    const FloatLanes b = lineIntercept(xs, n, sy[g], m);
                    for (int l = 0; l < kLaneWidth; ++l) put(i0 + k0 + g * kLaneWidth + l, m[l], b[l]);
                }
            },
            [&](int k0, float sy, float sxy) {
                const float m = lineSlope(xs, n, denominator, sy, sxy);
                put(i0 + k0, m, lineIntercept(xs, n, sy, m));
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
    const auto value = [&](auto sy, auto sxy) {
        const auto m = lineSlope(xs, n, denominator, sy, sxy);
        return ahead * m + lineIntercept(xs, n, sy, m);
    };
    forEachWindowRun(src, period, start + period - 1, loopEnd(src, dst), [&](auto x, int i0, int count) {
        lineSumsRun(
            x, count, period,
            [&](int k0, const FloatLanes(&sy)[kLaneGroups], const FloatLanes(&sxy)[kLaneGroups]) {
                FloatLanes values[kLaneGroups];
                for (int g = 0; g < kLaneGroups; ++g) values[g] = value(sy[g], sxy[g]);
                if (dst.stride == 1)
                    storeBlock(PlainItems{dst.base + i0 + k0}, values);
                else
                    storeBlock(StridedItems{&dst[i0 + k0], dst.stride}, values);
            },
            [&](int k0, float sy, float sxy) { dst[i0 + k0] = value(sy, sxy); });
    });
    return TQ_OK;
}

}  // extern "C"
