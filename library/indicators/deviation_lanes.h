// The moving standard deviation kernel: neighbouring windows side by side.
//
// For each window: the single-precision sum of its items in order, the mean
// as that sum over the count, the squared deviations of the items from the
// mean summed in double precision in order, the sum over the divisor (the
// count, or one less for a sample) and its square root rounded to single.
// Lane l of a group holds one window and does exactly these operations.
#pragma once

#include "indicators/loops.h"
#include "indicators/vector_paths.h"

#include <cmath>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tq {

// Items converted to double once per run (every item lies in period windows).
constexpr int kDeviationBuffer = 4096;

// The square roots of four doubles, rounded to single into out[0 … 3]. The
// AVX2 build takes all four in one instruction (the square root unit works
// through a vector at the rate of one of half the width), the baseline two
// at a time; both are the correctly rounded IEEE root.
template <bool wide>
TQ_INLINE void rootsToFloats(const Doubles4 &v, float *out) {
#if defined(__SSE2__) && defined(__GNUC__) && !defined(__clang__)
    Doubles4 r;
    if constexpr (wide) {
        // Only ever inlined into the AVX2 build (no intrinsic: those cannot be
        // inlined through this shared template).
        asm("vsqrtpd %1, %0" : "=x"(r) : "x"(v));
    } else {
        typedef double Doubles2 __attribute__((vector_size(2 * sizeof(double))));
        Doubles2 half[2];
        std::memcpy(half, &v, sizeof half);
        half[0] = _mm_sqrt_pd(half[0]);
        half[1] = _mm_sqrt_pd(half[1]);
        std::memcpy(&r, half, sizeof r);
    }
    const FloatLanes f = __builtin_convertvector(r, FloatLanes);
    std::memcpy(out, &f, sizeof f);
#else
    for (int l = 0; l < 4; ++l) out[l] = static_cast<float>(std::sqrt(v[l]));
#endif
}

// Deviations of the 8·groups windows starting at x[0 …] (xd: the same items
// as doubles) into out[0 …]; divisor ≥ 1.
template <bool wide, int groups>
TQ_INLINE void deviationLanes(const float *x, const double *xd, int period, int divisor, float *out) {
    Floats8 sum[groups] = {};
    for (int j = 0; j < period; ++j)
        for (int g = 0; g < groups; ++g) sum[g] = sum[g] + load8(x + j + g * kFloats8);
    const float count = static_cast<float>(period);
    constexpr int halves = 2 * groups;
    Doubles4 mean[halves];
    for (int g = 0; g < groups; ++g) {
        const Floats8 m = sum[g] / count;
        FloatLanes lo, hi;
        std::memcpy(&lo, &m, sizeof lo);
        std::memcpy(&hi, reinterpret_cast<const char *>(&m) + sizeof lo, sizeof hi);
        mean[2 * g] = __builtin_convertvector(lo, Doubles4);
        mean[2 * g + 1] = __builtin_convertvector(hi, Doubles4);
    }
    Doubles4 squares[halves] = {};
    for (int j = 0; j < period; ++j)
        for (int h = 0; h < halves; ++h) {
            Doubles4 d;
            std::memcpy(&d, xd + j + 4 * h, sizeof d);
            d = d - mean[h];
            squares[h] = squares[h] + d * d;
        }
    const double div = static_cast<double>(divisor);
    for (int h = 0; h < halves; ++h) rootsToFloats<wide>(squares[h] / div, out + 4 * h);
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

// Deviations of the count windows starting at x[0 …] into out[0 …].
// done(k) is called whenever windows 0 … k − 1 are finished, so that a caller
// can interleave a sequential computation of its own with the lane work.
template <bool wide, class Done>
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
        for (; k + 2 * kFloats8 <= count; k += 2 * kFloats8) {
            deviationLanes<wide, 2>(x + k, xd + k, period, divisor, out + k);
            done(k + 2 * kFloats8);
        }
        for (; k + kFloats8 <= count; k += kFloats8) {
            deviationLanes<wide, 1>(x + k, xd + k, period, divisor, out + k);
            done(k + kFloats8);
        }
    }
    for (; k < count; ++k) {
        out[k] = deviationOne(x + k, period, divisor);
        done(k + 1);
    }
}

template <bool wide>
TQ_INLINE void deviationKernel(const float *x, int count, int period, int divisor, float *out) {
    deviationKernel<wide>(x, count, period, divisor, out, [](int) {});
}

}  // namespace tq
