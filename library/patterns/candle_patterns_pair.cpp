// Candlestick patterns made of two bars: bar i and the bar before it.
#include "patterns/candles_internal.h"

using tq::candles::BarView;

extern "C" {

TQ_API int16_t tqCounterAttackBear(const TqBars *bars, const TqCandle *candle, int16_t i) {
    BarView v;
    return v.open(bars, candle, i, 1) && v.black(0) && v.white(1) && !v.doji(0) && !v.doji(1) &&
           v.approx(v.c(0), v.c(1)) && v.o(0) - v.c(1) >= v.c(1) - v.o(1);
}

TQ_API int16_t tqCounterAttackBull(const TqBars *bars, const TqCandle *candle, int16_t i) {
    BarView v;
    return v.open(bars, candle, i, 1) && v.white(0) && v.black(1) && !v.doji(0) && !v.doji(1) &&
           v.approx(v.c(0), v.c(1)) && v.c(1) - v.o(0) >= v.o(1) - v.c(1);
}

TQ_API int16_t tqDarkCloudCover(const TqBars *bars, const TqCandle *candle, int16_t i) {
    BarView v;
    return v.open(bars, candle, i, 1) && v.black(0) && v.white(1) && v.longBody(1) && v.o(0) > v.h(1) &&
           v.c(0) < v.mid(1);
}

// Engulfing is strict: equal prices at either end do not engulf.
TQ_API int16_t tqEngulfingLineBear(const TqBars *bars, const TqCandle *candle, int16_t i) {
    BarView v;
    return v.open(bars, candle, i, 1) && v.black(0) && v.longBody(0) && v.white(1) && v.small(1) &&
           v.o(0) > v.c(1) && v.c(0) < v.o(1);
}

TQ_API int16_t tqEngulfingLineBull(const TqBars *bars, const TqCandle *candle, int16_t i) {
    BarView v;
    return v.open(bars, candle, i, 1) && v.white(0) && v.longBody(0) && v.black(1) && v.small(1) &&
           v.o(0) < v.c(1) && v.c(0) > v.o(1);
}

// The harami bar may be of either colour; its body lies strictly inside the
// long body before it.
namespace {
bool insideBlack(const BarView &v) {
    return v.black(1) && v.longBody(1) && v.c(1) < v.o(0) && v.o(0) < v.o(1) && v.c(1) < v.c(0) &&
           v.c(0) < v.o(1);
}
bool insideWhite(const BarView &v) {
    return v.white(1) && v.longBody(1) && v.o(1) < v.o(0) && v.o(0) < v.c(1) && v.o(1) < v.c(0) &&
           v.c(0) < v.c(1);
}
}  // namespace

TQ_API int16_t tqHaramiBlack(const TqBars *bars, const TqCandle *candle, int16_t i) {
    BarView v;
    return v.open(bars, candle, i, 1) && v.small(0) && insideBlack(v);
}

TQ_API int16_t tqHaramiCrossBlack(const TqBars *bars, const TqCandle *candle, int16_t i) {
    BarView v;
    return v.open(bars, candle, i, 1) && v.doji(0) && insideBlack(v);
}

TQ_API int16_t tqHaramiCrossWhite(const TqBars *bars, const TqCandle *candle, int16_t i) {
    BarView v;
    return v.open(bars, candle, i, 1) && v.doji(0) && insideWhite(v);
}

TQ_API int16_t tqHaramiWhite(const TqBars *bars, const TqCandle *candle, int16_t i) {
    BarView v;
    return v.open(bars, candle, i, 1) && v.small(0) && insideWhite(v);
}

TQ_API int16_t tqInNeckLine(const TqBars *bars, const TqCandle *candle, int16_t i) {
    BarView v;
    return v.open(bars, candle, i, 1) && v.white(0) && v.small(0) && v.black(1) && !v.doji(1) &&
           v.approx(v.c(0), v.l(1)) && v.c(0) > v.l(1);
}

TQ_API int16_t tqPiercingLine(const TqBars *bars, const TqCandle *candle, int16_t i) {
    BarView v;
    return v.open(bars, candle, i, 1) && v.white(0) && !v.doji(0) && v.black(1) && v.longBody(1) &&
           v.o(0) < v.c(1) && v.c(0) > v.mid(1);
}

TQ_API int16_t tqSeperatingLineBear(const TqBars *bars, const TqCandle *candle, int16_t i) {
    BarView v;
    return v.open(bars, candle, i, 1) && v.black(0) && v.white(1) && !v.doji(0) && !v.doji(1) &&
           v.o(0) == v.o(1);
}

TQ_API int16_t tqSeperatingLineBull(const TqBars *bars, const TqCandle *candle, int16_t i) {
    BarView v;
    return v.open(bars, candle, i, 1) && v.white(0) && v.black(1) && !v.doji(0) && !v.doji(1) &&
           v.o(0) == v.o(1);
}

// The side-by-side lines test the gap of the first white line against the
// bar before it, so at bar 1 that gap has no bar to gap from and the result
// is 0. The gap-down form compares the closes of the two lines, the gap-up
// form their opens.
TQ_API int16_t tqSideBySideWhiteGapDn(const TqBars *bars, const TqCandle *candle, int16_t i) {
    BarView v;
    return v.open(bars, candle, i, 1) && v.white(0) && v.white(1) && !v.doji(0) && !v.doji(1) &&
           v.shape(0) == v.shape(1) && v.bodyGapDn(1) && v.approx(v.c(0), v.c(1));
}

TQ_API int16_t tqSideBySideWhiteGapUp(const TqBars *bars, const TqCandle *candle, int16_t i) {
    BarView v;
    return v.open(bars, candle, i, 1) && v.white(0) && v.white(1) && !v.doji(0) && !v.doji(1) &&
           v.shape(0) == v.shape(1) && v.bodyGapUp(1) && v.approx(v.o(0), v.o(1));
}

TQ_API int16_t tqStalledPattern(const TqBars *bars, const TqCandle *candle, int16_t i) {
    BarView v;
    return v.open(bars, candle, i, 1) && v.white(0) && v.white(1) && v.small(0) && v.longBody(1) &&
           v.approx(v.o(0), v.c(1));
}

TQ_API int16_t tqThrustingLine(const TqBars *bars, const TqCandle *candle, int16_t i) {
    BarView v;
    return v.open(bars, candle, i, 1) && v.white(0) && v.black(1) && v.c(1) < v.c(0) && v.c(0) < v.mid(1);
}

}  // extern "C"
