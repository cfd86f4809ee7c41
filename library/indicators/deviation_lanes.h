// The moving standard deviation kernel: neighbouring windows side by side.
//
// For each window: the single-precision sum of its items in order, the mean
// as that sum over the count, the squared deviations of the items from the
// mean summed in double precision in order, the sum over the divisor (the
// count, or one less for a sample) and its square root rounded to single.
// Lane l of a group holds one window and does exactly these operations, in
// every build.
#pragma once

#include "indicators/loops.h"
#include "indicators/vector_paths.h"

#include <algorithm>
#include <cmath>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tq {

// Items converted to double once per run (every item lies in period windows).
constexpr int kDeviationBuffer = 4096;

// The vectors of one build: a group of windows fills Floats (width lanes),
// half a group Doubles.
template <VectorPath path>
struct DeviationVectors {
    typedef Floats8 Floats;
    typedef FloatLanes HalfFloats;
    typedef Doubles4 Doubles;
};
template <>
struct DeviationVectors<VectorPath::Widest> {
    typedef Floats16 Floats;
    typedef Floats8 HalfFloats;
    typedef Doubles8 Doubles;
};

// The square roots of the doubles in v, rounded to single into out[0 …]. The
// vector builds take a whole register in one instruction (the square root
// unit works through a vector at the rate of one of half the width), the
// baseline two at a time; all give the correctly rounded IEEE root.
template <VectorPath path, class Doubles>
TQ_INLINE void rootsToFloats(const Doubles &v, float *out) {
    constexpr int n = sizeof(Doubles) / sizeof(double);
#if defined(__SSE2__) && defined(__GNUC__) && !defined(__clang__)
    Doubles r;
    if constexpr (path != VectorPath::Base) {
        // Only ever inlined into the build of its path (no intrinsic: those
        // cannot be inlined through this shared template).
        asm("vsqrtpd %1, %0" : "=v"(r) : "v"(v));
    } else {
        typedef double Doubles2 __attribute__((vector_size(2 * sizeof(double))));
        Doubles2 half[n / 2];
        std::memcpy(half, &v, sizeof half);
        for (Doubles2 &h : half) h = _mm_sqrt_pd(h);
        std::memcpy(&r, half, sizeof r);
    }
    typedef float Floats __attribute__((vector_size(n * sizeof(float))));
    const Floats f = __builtin_convertvector(r, Floats);
    std::memcpy(out, &f, sizeof f);
#else
    for (int l = 0; l < n; ++l) out[l] = static_cast<float>(std::sqrt(v[l]));
#endif
}

// Deviations of the width·groups windows starting at x[0 …] (xd: the same
// items as doubles) into out[0 …]; divisor ≥ 1. step(j) is called after each
// of the 2·period steps through the items, j = 1 … 2·period.
template <VectorPath path, int groups, class Step>
TQ_INLINE void deviationLanes(const float *x, const double *xd, int period, int divisor, float *out, Step &&step) {
    typedef typename DeviationVectors<path>::Floats Floats;
    typedef typename DeviationVectors<path>::HalfFloats HalfFloats;
    typedef typename DeviationVectors<path>::Doubles Doubles;
    constexpr int width = sizeof(Floats) / sizeof(float), half = width / 2;
    Floats sum[groups] = {};
    for (int j = 0; j < period; ++j) {
        for (int g = 0; g < groups; ++g) {
            Floats item;
            std::memcpy(&item, x + j + g * width, sizeof item);
            sum[g] = sum[g] + item;
        }
        step(j + 1);
    }
    const float count = static_cast<float>(period);
    constexpr int halves = 2 * groups;
    Doubles mean[halves];
    for (int g = 0; g < groups; ++g) {
        const Floats m = sum[g] / count;
        HalfFloats lo, hi;
        std::memcpy(&lo, &m, sizeof lo);
        std::memcpy(&hi, reinterpret_cast<const char *>(&m) + sizeof lo, sizeof hi);
        mean[2 * g] = __builtin_convertvector(lo, Doubles);
        mean[2 * g + 1] = __builtin_convertvector(hi, Doubles);
    }
    Doubles squares[halves] = {};
    for (int j = 0; j < period; ++j) {
        for (int h = 0; h < halves; ++h) {
            Doubles d;
            std::memcpy(&d, xd + j + half * h, sizeof d);
            d = d - mean[h];
            squares[h] = squares[h] + d * d;
        }
        step(period + j + 1);
    }
    const double div = static_cast<double>(divisor);
    for (int h = 0; h < halves; ++h) rootsToFloats<path>(squares[h] / div, out + half * h);
}

// One window on its own, the same operations in scalar form.
TQ_INLINE float deviationOne(const float *x, int period, int divisor) {
    float sum = 0.0f;
    for (int k = 0; k < period; ++k) sum += x[k];
    const float mean = sum / static_cast<float>(period);
    double squares = 0.0;
    for (int k = 0; k < period; ++k) {
        const double d = static_cast<double>(x[k]) - static_cast<double>(mean);
        squares += d * d;
    }
    return static_cast<float>(std::sqrt(squares / divisor));
}

// The windows of one group, from window k on, reporting through done (see
// deviationKernel): the same number of windows after each of the group's
// 2·period steps until it reaches its end, so that the caller's loop runs the
// same number of times at every step (a count that changes from step to step
// defeats the branch prediction). A group with fewer windows than steps
// reports only at its end: a caller's chain advancing one window per step
// would outlast the lane work of the short steps that sum the items.
template <VectorPath path, int groups, class Done>
TQ_INLINE void deviationGroup(const float *x, const double *xd, int k, int period, int divisor, float *out,
                              Done &done) {
    constexpr int windows = groups * int(sizeof(typename DeviationVectors<path>::Floats) / sizeof(float));
    const int share = windows / (2 * period);
    if (share > 0)
        deviationLanes<path, groups>(x + k, xd + k, period, divisor, out + k,
                                     [&](int j) { done(k + std::min(j * share, windows)); });
    else
        deviationLanes<path, groups>(x + k, xd + k, period, divisor, out + k, [](int) {});
    done(k + windows);
}

// Deviations of the count windows starting at x[0 …] into out[0 …].
// done(k) is called with k rising to count as the work proceeds, so that a
// caller can interleave a sequential computation of its own through window k
// with the lane work: the processor then runs the caller's chain of dependent
// operations while the lanes keep its units busy.
template <VectorPath path, class Done>
TQ_INLINE void deviationKernel(const float *x, int count, int period, int divisor, float *out, Done &&done) {
    if (divisor < 1) {
        for (int k = 0; k < count; ++k) out[k] = 0.0f;
        done(count);
        return;
    }
    int k = 0;
    if (count + period - 1 <= kDeviationBuffer) {
        double xd[kDeviationBuffer];
        for (int m = 0; m < count + period - 1; ++m) xd[m] = x[m];
        if constexpr (path == VectorPath::Widest) {
            // Four registers of sums and eight of squares in flight: the
            // additions of one window form a chain, so independent windows
            // fill the wait.
            for (; k + 64 <= count; k += 64) deviationGroup<path, 4>(x, xd, k, period, divisor, out, done);
            for (; k + 16 <= count; k += 16) deviationGroup<path, 1>(x, xd, k, period, divisor, out, done);
        }
        constexpr VectorPath narrow = path == VectorPath::Widest ? VectorPath::Wide : path;
        for (; k + 16 <= count; k += 16) deviationGroup<narrow, 2>(x, xd, k, period, divisor, out, done);
        for (; k + 8 <= count; k += 8) deviationGroup<narrow, 1>(x, xd, k, period, divisor, out, done);
    }
    for (; k < count; ++k) {
        out[k] = deviationOne(x + k, period, divisor);
        done(k + 1);
    }
}

template <VectorPath path>
TQ_INLINE void deviationKernel(const float *x, int count, int period, int divisor, float *out) {
    deviationKernel<path>(x, count, period, divisor, out, [](int) {});
}

}  // namespace tq
