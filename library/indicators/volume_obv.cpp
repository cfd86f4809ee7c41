// On-balance volume and open interest, over one range and moving.
//
// Each bar's amount (volume or open interest) counts with the sign of its
// close's step: + when the close did not fall, - when it fell. The sum starts
// with the first bar's amount, unsigned, and is a single float rounded after
// every step, so the moving form sums every window afresh in the same order
// rather than sliding one sum along.
//
// The signs are found side by side, apart from the strictly sequential
// additions: the plain sum signs four bars at a time and adds them one after
// the other; the moving sum stores the signed amounts in the result
// first and then fills the windows from the last one down, each window
// reading only positions that no later-written window has overwritten yet.
#include "indicators/volume_series.h"
#include "indicators/window.h"

namespace tq {
namespace {

// Amount of bar i with the sign of its close's step.
template <class C, class A>
inline float signedAmount(C close, A amount, int i) {
    const float a = amount[i];
    return close[i] >= close[i - 1] ? a : -a;
}

// out[i - from] = signed amount of bar i for from <= i < to (from >= 1).
template <class C, class A, class Out>
void signAmounts(C close, A amount, Out out, int from, int to) {
    for (int i = from; i < to; ++i) out[i - from] = signedAmount(close, amount, i);
}

// Signed amounts of bars i ... i + 3 of plain arrays.
inline FloatLanes signedLanes(PlainItems close, PlainItems amount, int i) {
    const FloatLanes now = loadLanes(close.p + i), before = loadLanes(close.p + i - 1);
    const FloatLanes a = loadLanes(amount.p + i);
    return now >= before ? a : -a;
}

void signAmounts(PlainItems close, PlainItems amount, PlainItems out, int from, int to) {
    int i = from;
    for (; i + kLaneWidth <= to; i += kLaneWidth) {
        const FloatLanes signedA = signedLanes(close, amount, i);
        std::memcpy(out.p + (i - from), &signedA, sizeof signedA);
    }
    for (; i < to; ++i) out[i - from] = signedAmount(close, amount, i);
}

// The on-balance sum of bars first ... end - 1.
template <class C, class A>
float onBalance(C close, A amount, int first, int end) {
    float sum = amount[first];
    for (int i = first + 1; i < end; ++i) sum = sum + signedAmount(close, amount, i);
    return sum;
}

// Four bars signed side by side, then added one after the other.
float onBalance(PlainItems close, PlainItems amount, int first, int end) {
    float sum = amount[first];
    int i = first + 1;
    for (; i + kLaneWidth <= end; i += kLaneWidth) {
        const FloatLanes signedA = signedLanes(close, amount, i);
        for (int k = 0; k < kLaneWidth; ++k) sum = sum + signedA[k];
    }
    for (; i < end; ++i) sum = sum + signedAmount(close, amount, i);
    return sum;
}

float onBalanceOf(const TqBars *bars, const FloatView &amount, uint16_t first, uint16_t last) {
    const BarView b = barView(bars);
    const int barsEnd = barLoopEnd(b, amount);
    if (int(first) >= barsEnd) return 0.0f;
    const int end = std::min(barsEnd, int(last) + 1);
    float sum = 0.0f;
    withItemAccess([&](auto close, auto a) { sum = onBalance(close, a, first, end); }, b.close,
                   amount);
    return sum;
}

// The window of `period` bars ending at bar e, its signed amounts read from sv.
template <class A, class S>
inline float windowSum(A amount, S sv, int e, int period) {
    float sum = amount[e - period + 1];
    for (int j = e - period + 2; j <= e; ++j) sum = sum + sv[j];
    return sum;
}

// Windows ending at firstEnd ... top - 1, from the top down, one at a time.
template <class A, class S>
void windowsOneByOne(A amount, S sv, int period, int firstEnd, int top) {
    for (int e = top - 1; e >= firstEnd; --e) sv[e] = windowSum(amount, sv, e, period);
}

// Eight floats handled as one value; where the processor has the wider vector
// unit, each operation on it is one instruction. No such value is passed to
// or returned from a function, so the baseline and the wide code agree on
// how they are passed.
typedef float WideLanes __attribute__((vector_size(8 * sizeof(float))));
constexpr int kWideWidth = 8;
constexpr int kWideGroups = 4;

// Adds the eight floats from p on to sum.
#define TQ_ADD_WIDE(sum, p)                     \
    do {                                        \
        WideLanes items_;                       \
        std::memcpy(&items_, p, sizeof items_); \
        sum = sum + items_;                     \
    } while (0)

// The window sums are compiled for AVX2 beside the baseline and chosen at load
// time; each lane adds in the same order either way, so the bits agree.
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__)
#define TQ_WIDE_VECTORS __attribute__((target_clones("avx2", "default")))
#else
#define TQ_WIDE_VECTORS
#endif

// Neighbouring windows side by side: lane k of group g sums the window ending
// at low + 8g + k, adding in the same order as windowSum. Fills the windows
// ending at top - 32n ... top - 1 for the largest n that keeps them at or
// above firstEnd and returns the lowest window end done.
TQ_WIDE_VECTORS int sumWindowsWide(const float *amount, float *sv, int period, int firstEnd,
                                   int top) {
    constexpr int width = kWideGroups * kWideWidth;
    while (top - width >= firstEnd) {
        const int low = top - width;
        const float *a = amount + (low - period + 1);
        const float *s = sv + (low - period + 1);
        WideLanes sum[kWideGroups];
        for (int g = 0; g < kWideGroups; ++g) std::memcpy(&sum[g], a + g * kWideWidth, sizeof sum[g]);
        for (int j = 1; j < period; ++j)
            for (int g = 0; g < kWideGroups; ++g) TQ_ADD_WIDE(sum[g], s + j + g * kWideWidth);
        for (int g = 0; g < kWideGroups; ++g) std::memcpy(sv + low + g * kWideWidth, &sum[g], sizeof sum[g]);
        top = low;
    }
    return top;
}
#undef TQ_ADD_WIDE

// Only plain arrays are summed side by side.
template <class A, class S>
int windowsSideBySide(A, S, int, int, int top) {
    return top;
}

int windowsSideBySide(PlainItems amount, PlainItems sv, int period, int firstEnd, int top) {
    return sumWindowsWide(amount.p, sv.p, period, firstEnd, top);
}

template <class C, class A, class R>
void movingOnBalance(C close, A amount, R out, int period, int start, int end) {
    const int firstEnd = start + period - 1;
    if (firstEnd < end) {
        signAmounts(close, amount, out + (start + 1), start + 1, end);
        const int top = windowsSideBySide(amount, out, period, firstEnd, end);
        windowsOneByOne(amount, out, period, firstEnd, top);
    }
    for (int i = start; i < firstEnd && i < end; ++i) out[i] = 0.0f;
}

int16_t movingOnBalanceOf(const TqBars *bars, const FloatView &amount, TqArray *result,
                          int16_t period, int16_t start) {
    if (const int16_t status = checkPeriodAndStart(period, start)) return status;
    const BarView b = barView(bars);
    const FloatView out = floats(result);
    const int end = barLoopEnd(b, amount, out);
    if (start >= end) return TQ_OK;
    withItemAccess([&](auto c, auto a, auto r) { movingOnBalance(c, a, r, period, start, end); },
                   b.close, amount, out);
    return TQ_OK;
}

}  // namespace
}  // namespace tq

using namespace tq;

extern "C" {

float tqOBVol(const TqBars *bars, uint16_t first, uint16_t last) {
    return onBalanceOf(bars, volumeOf(bars), first, last);
}

float tqOBOi(const TqBars *bars, uint16_t first, uint16_t last) {
    return onBalanceOf(bars, openInterestOf(bars), first, last);
}

int16_t tqOBVolMv(const TqBars *bars, TqArray *result, int16_t period, int16_t start) {
    return movingOnBalanceOf(bars, volumeOf(bars), result, period, start);
}

int16_t tqOBOiMv(const TqBars *bars, TqArray *result, int16_t period, int16_t start) {
    return movingOnBalanceOf(bars, openInterestOf(bars), result, period, start);
}

}  // extern "C"
