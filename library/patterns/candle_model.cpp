// The candle model: classification of every bar into a candle code, the code
// accessors and the price tests the patterns share.
#include "patterns/candles_internal.h"

#include <cmath>

namespace tq::candles {
namespace {

// Shadow class of a shadow against the reference size m: long if above
// longFactor * m, else short if below shortFactor * m, else normal.
inline int shadowClass(float shadow, float m, float longFactor, float shortFactor) {
    const int isLong = shadow > longFactor * m;
    const int isShort = shadow < shortFactor * m;
    return TQ_SHADOW_NORMAL + isLong - (isShort & !isLong);
}

// Code of one bar. The tests are combined arithmetically rather than
// branched on: real price series make them unpredictable, and the loop
// vectorises this way. `longAbove` is the body threshold as a float (see
// bodyThreshold).
inline uint16_t classify(float o, float h, float l, float c, float longAbove, const TqCandle &k) {
    const int black = o > c;
    const int white = o < c;
    const float top = std::max(o, c);
    const float bottom = std::min(o, c);
    const float body = std::fabs(o - c);
    const int isLong = body > longAbove;
    const int isDoji = body <= k.dojibody * bottom;
    const int shape = isLong ? TQ_CANDLE_LONG : (isDoji ? TQ_CANDLE_DOJI : TQ_CANDLE_SMALL);
    // A bar without a body is measured against a fraction of its price.
    const float m = (black | white) ? body : k.dojibody * top;
    const int upper = shadowClass(h - top, m, k.longshadow, k.shortshadow);
    const int lower = shadowClass(bottom - l, m, k.longshadow, k.shortshadow);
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
template <class Read>
double averageBody(int n, Read read) {
    double sum = 0.0;
    int counted = 0;
    for (int i = 0; i < n; ++i) {
        const float body = std::fabs(read.open(i) - read.close(i));
        if (std::isfinite(body)) {
            sum += body;
            ++counted;
        }
    }
    return counted > 0 ? sum / counted : 0.0;
}

template <class Read>
void classifyAll(int n, Read read, const TqCandle &k, uint16_t *codes) {
    const float longAbove = bodyThreshold(averageBody(n, read));
    for (int i = 0; i < n; ++i)
        codes[i] = classify(read.open(i), read.high(i), read.low(i), read.close(i), longAbove, k);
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
        classifyAll(n, PlainRead{o, h, l, c}, *candle, codes);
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
    if (!v.openBars(bars, i, 1)) return 0;
    return (v.*test)(0) ? 1 : 0;
}
}  // namespace

extern "C" {
TQ_API int16_t tqBodyGapUp(const TqBars *bars, int16_t i) { return gapAt<&BarView::bodyGapUp>(bars, i); }
TQ_API int16_t tqBodyGapDn(const TqBars *bars, int16_t i) { return gapAt<&BarView::bodyGapDn>(bars, i); }
TQ_API int16_t tqWesternGapUp(const TqBars *bars, int16_t i) { return gapAt<&BarView::barGapUp>(bars, i); }
TQ_API int16_t tqWesternGapDn(const TqBars *bars, int16_t i) { return gapAt<&BarView::barGapDn>(bars, i); }
}
