// Candlestick patterns made of three bars: bar i and the two before it.
#include "patterns/candles_internal.h"

using tq::candles::BarView;

extern "C" {

TQ_API int16_t tqAbandonedBabyBottom(const TqBars *bars, const TqCandle *candle, int16_t i) {
    BarView v;
    return v.open(bars, candle, i, 2) && v.white(0) && v.black(2) && v.longBody(2) && v.doji(1) &&
           v.barGapDn(1) && v.barGapUp(0) && v.c(0) > v.mid(2);
}

TQ_API int16_t tqAbandonedBabyTop(const TqBars *bars, const TqCandle *candle, int16_t i) {
    BarView v;
    return v.open(bars, candle, i, 2) && v.black(0) && v.white(2) && v.longBody(2) && v.doji(1) &&
           v.barGapUp(1) && v.barGapDn(0) && v.c(0) < v.mid(2);
}

// Three rising white candles that lose strength: the bodies (close - open)
// shrink, or the last two carry long upper shadows after one that does not.
TQ_API int16_t tqAdvanceBlock(const TqBars *bars, const TqCandle *candle, int16_t i) {
    BarView v;
    if (!(v.open(bars, candle, i, 2) && v.white(0) && v.white(1) && v.white(2) && v.c(2) < v.c(1) &&
          v.c(1) < v.c(0)))
        return 0;
    const bool shrinking = v.c(2) - v.o(2) > v.c(1) - v.o(1) && v.c(1) - v.o(1) > v.c(0) - v.o(0);
    return shrinking || (!v.upperLong(2) && v.upperLong(1) && v.upperLong(0));
}

// The evening stars test neither the body of bar i nor its open, unlike the
// morning stars.
TQ_API int16_t tqEveningDojiStar(const TqBars *bars, const TqCandle *candle, int16_t i) {
    BarView v;
    return v.open(bars, candle, i, 2) && v.black(0) && v.white(2) && v.longBody(2) && v.doji(1) &&
           v.bodyGapUp(1) && v.c(0) < v.mid(2);
}

TQ_API int16_t tqEveningStar(const TqBars *bars, const TqCandle *candle, int16_t i) {
    BarView v;
    return v.open(bars, candle, i, 2) && v.black(0) && v.white(2) && v.longBody(2) && v.small(1) &&
           v.bodyGapUp(1) && v.c(0) < v.mid(2);
}

TQ_API int16_t tqMorningDojiStar(const TqBars *bars, const TqCandle *candle, int16_t i) {
    BarView v;
    return v.open(bars, candle, i, 2) && v.white(0) && !v.doji(0) && v.black(2) && v.longBody(2) &&
           v.doji(1) && v.bodyGapDn(1) && v.o(0) > v.o(1) && v.c(0) > v.mid(2);
}

TQ_API int16_t tqMorningStar(const TqBars *bars, const TqCandle *candle, int16_t i) {
    BarView v;
    return v.open(bars, candle, i, 2) && v.white(0) && !v.doji(0) && v.black(2) && v.longBody(2) &&
           v.small(1) && v.bodyGapDn(1) && v.o(0) > v.o(1) && v.c(0) > v.mid(2);
}

TQ_API int16_t tqTasukiDownsideGap(const TqBars *bars, const TqCandle *candle, int16_t i) {
    BarView v;
    return v.open(bars, candle, i, 2) && v.white(0) && v.black(1) && v.black(2) && v.shape(0) == v.shape(1) &&
           v.o(0) > v.c(1) && v.c(0) > v.o(1) && v.c(0) < v.c(2) && v.o(1) < v.c(2);
}

TQ_API int16_t tqTasukiUpsideGap(const TqBars *bars, const TqCandle *candle, int16_t i) {
    BarView v;
    return v.open(bars, candle, i, 2) && v.black(0) && v.white(1) && v.white(2) && v.shape(0) == v.shape(1) &&
           v.o(0) < v.c(1) && v.c(0) < v.o(1) && v.c(0) > v.c(2) && v.o(1) > v.c(2);
}

TQ_API int16_t tqThreeWhiteSoldiers(const TqBars *bars, const TqCandle *candle, int16_t i) {
    BarView v;
    return v.open(bars, candle, i, 2) && v.white(0) && v.white(1) && v.white(2) && v.upperShort(0) &&
           v.upperShort(1) && v.upperShort(2) && v.h(2) < v.h(1) && v.h(1) < v.h(0) &&
           v.approx(v.h(0), v.c(0)) && v.approx(v.h(1), v.c(1)) && v.approx(v.h(2), v.c(2));
}

TQ_API int16_t tqUpsideGap2Crows(const TqBars *bars, const TqCandle *candle, int16_t i) {
    BarView v;
    return v.open(bars, candle, i, 2) && v.black(0) && v.black(1) && v.white(2) && v.longBody(2) &&
           v.bodyGapUp(1) && v.c(0) < v.c(1) && v.o(0) > v.o(1);
}

}  // extern "C"
