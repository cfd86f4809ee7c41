// The candle model: classification of every bar into a candle code, the code
// accessors and the price tests the patterns share.
#include "patterns/candles_internal.h"

#include <bit>
#include <cfloat>
#include <cmath>

namespace tq::candles {
namespace {

// The record's three factors, copied out of it for the classification loop.
struct Factors {
    float longshadow, shortshadow, dojibody;
};

// Shadow class of a shadow against its two limits: long if above the long
// limit, else short if below the short one, else normal.
[[gnu::always_inline]] inline int shadowClass(float shadow, float longLimit, float shortLimit) {
    const int isLong = shadow > longLimit;
    const int isShort = shadow < shortLimit;
    return TQ_SHADOW_NORMAL + isLong - (isShort & (1 - isLong));
}

// a where keep is set, else b: a select through the bits, which the
// vectoriser takes where a conditional float expression stops it.
[[gnu::always_inline]] inline float choose(bool keep, float a, float b) {
    const uint32_t mask = 0u - uint32_t(keep);
    return std::bit_cast<float>((std::bit_cast<uint32_t>(a) & mask) | (std::bit_cast<uint32_t>(b) & ~mask));
}

// Code of one bar. Every test is computed and the results are combined
// arithmetically: real price series make the tests unpredictable, and the
// loop over the bars vectorises this way. `longAbove` is the body threshold
// as a float (see bodyThreshold).
[[gnu::always_inline]] inline uint16_t classify(float o, float h, float l, float c, float longAbove, Factors k) {
    const int black = o > c;
    const int white = o < c;
    const float top = std::max(o, c);
    const float bottom = std::min(o, c);
    const float body = std::fabs(o - c);
    const int isLong = body > longAbove;
    const int isDoji = body <= k.dojibody * bottom;
    const int shape = isLong * TQ_CANDLE_LONG + (1 - isLong) * (1 - isDoji) * TQ_CANDLE_SMALL;
    // A bar without a body is measured against a fraction of its price.
    const float m = choose(black | white, body, k.dojibody * top);
    const float longLimit = k.longshadow * m;
    const float shortLimit = k.shortshadow * m;
    const int upper = shadowClass(h - top, longLimit, shortLimit);
    const int lower = shadowClass(bottom - l, longLimit, shortLimit);
    return makeCode(black | white << 1, shape, upper, lower);
}

// The largest float not above the (double) average body. For every float
// body, body > average exactly when body > this threshold, so the
// classification compares floats only and still follows the double average.
inline float bodyThreshold(double average) {
    float t = float(average);
    if (double(t) > average) t = std::nextafter(t, -INFINITY);
    return t;
}

// Average body over the bars whose body is a finite number (see the header).
// The sum runs in eight double lanes: one chain of additions would wait on
// each addition in turn, and the lanes vectorise. The order of the additions
// only matters where a partial sum has to round, which needs bodies whose
// sizes differ by far more than real prices do.
template <class Read>
[[gnu::always_inline]] inline double averageBody(int n, Read read) {
    constexpr int kLanes = 8;
    double sum[kLanes] = {};
    int counted[kLanes] = {};
    auto add = [&](int lane, int i) {
        const float body = std::fabs(read.open(i) - read.close(i));
        const bool finite = body <= FLT_MAX;  // false for NaN and infinity
        sum[lane] += double(choose(finite, body, 0.0f));
        counted[lane] += finite;
    };
    int i = 0;
    for (; i + kLanes <= n; i += kLanes)
        for (int lane = 0; lane < kLanes; ++lane) add(lane, i + lane);
    for (; i < n; ++i) add(0, i);
    double total = 0.0;
    int count = 0;
    for (int lane = 0; lane < kLanes; ++lane) {
        total += sum[lane];
        count += counted[lane];
    }
    return count > 0 ? total / count : 0.0;
}

// Inlined into each compiled form of the loop below.
template <class Read>
[[gnu::always_inline]] inline void classifyAll(int n, Read read, const TqCandle &k, uint16_t *codes) {
    const float longAbove = bodyThreshold(averageBody(n, read));
    const Factors f{k.longshadow, k.shortshadow, k.dojibody};
    for (int i = 0; i < n; ++i)
        codes[i] = classify(read.open(i), read.high(i), read.low(i), read.close(i), longAbove, f);
}

// Price reads for the seven-block layout (each field a plain run of floats)
// and for any layout.
struct PlainRead {
    const float *o, *h, *l, *c;
    float open(int i) const { return o[i]; }
    float high(int i) const { return h[i]; }
    float low(int i) const { return l[i]; }
    float close(int i) const { return c[i]; }
};

struct StridedRead {
    const TqBars *b;
    float open(int i) const { return price(b->open, i); }
    float high(int i) const { return price(b->high, i); }
    float low(int i) const { return price(b->low, i); }
    float close(int i) const { return price(b->close, i); }
};

const float *plain(const TqArray &a) {
    return a.stride == 1 ? static_cast<const float *>(a.base) + a.column : nullptr;
}

// The seven-block layout, which every bar set above 2321 bars has, is
// classified by a loop compiled twice on x86-64: for AVX2, taken when the
// processor has it, and for the baseline. Both give the same codes (no
// contraction, the same IEEE operations); the wider one is about twice as
// fast.
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define TQ_VECTOR_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define TQ_VECTOR_CLONES
#endif

TQ_VECTOR_CLONES
void classifyPlain(int n, const float *o, const float *h, const float *l, const float *c, const TqCandle &k,
                   uint16_t *codes) {
    classifyAll(n, PlainRead{o, h, l, c}, k, codes);
}

}  // namespace
}  // namespace tq::candles

using namespace tq::candles;

extern "C" {

TQ_API int16_t tqCandleConstruct(const TqBars *bars, TqCandle *candle) {
    if (candle == nullptr) return TQ_ERR_PARM;
    const int size = bars != nullptr ? std::max<int>(bars->barsize, 0) : 0;
    auto *codes = static_cast<uint16_t *>(tq::memAlloc(size, sizeof(uint16_t)));
    if (codes == nullptr) {
        candle->codes = nullptr;
        return TQ_ERR_MALLOC;
    }
    const int n = barCount(bars);
    const float *o = n > 0 ? plain(bars->open) : nullptr;
    const float *h = n > 0 ? plain(bars->high) : nullptr;
    const float *l = n > 0 ? plain(bars->low) : nullptr;
    const float *c = n > 0 ? plain(bars->close) : nullptr;
    if (o && h && l && c)
        classifyPlain(n, o, h, l, c, *candle, codes);
    else if (n > 0)
        classifyAll(n, StridedRead{bars}, *candle, codes);
    candle->codes = codes;
    return TQ_OK;
}

TQ_API void tqCandleFree(TqCandle *candle) {
    if (candle == nullptr) return;
    tq::memFree(candle->codes);
    candle->codes = nullptr;
}

TQ_API int16_t tqCandleColor(const TqCandle *candle, int16_t i) { return int16_t(colorOf(candle->codes[i])); }
TQ_API int16_t tqCandleShape(const TqCandle *candle, int16_t i) { return int16_t(shapeOf(candle->codes[i])); }
TQ_API int16_t tqCandleTopShadow(const TqCandle *candle, int16_t i) { return int16_t(upperOf(candle->codes[i])); }
TQ_API int16_t tqCandleBotShadow(const TqCandle *candle, int16_t i) { return int16_t(lowerOf(candle->codes[i])); }

TQ_API int16_t tqApproxEqual(float a, float b, float tolerance) { return approxEqual(a, b, tolerance) ? 1 : 0; }

TQ_API float tqBodyMidpoint(const TqBars *bars, int16_t i) {
    if (i < 0 || i >= barCount(bars)) return 0.0f;
    return (price(bars->open, i) + price(bars->close, i)) / 2.0f;
}

}  // extern "C"

namespace {
// The exported gap tests, through the same view the patterns use: 0 at bar 0
// and outside the bar set.
template <bool (BarView::*test)(int) const>
int16_t gapAt(const TqBars *bars, int16_t i) {
    BarView v;
    if (!(v.attachBars(bars) && v.seek(i, 1))) return 0;
    return (v.*test)(0) ? 1 : 0;
}
}  // namespace

extern "C" {
TQ_API int16_t tqBodyGapUp(const TqBars *bars, int16_t i) { return gapAt<&BarView::bodyGapUp>(bars, i); }
TQ_API int16_t tqBodyGapDn(const TqBars *bars, int16_t i) { return gapAt<&BarView::bodyGapDn>(bars, i); }
TQ_API int16_t tqWesternGapUp(const TqBars *bars, int16_t i) { return gapAt<&BarView::barGapUp>(bars, i); }
TQ_API int16_t tqWesternGapDn(const TqBars *bars, int16_t i) { return gapAt<&BarView::barGapDn>(bars, i); }
}
