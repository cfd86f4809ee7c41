// Candlestick patterns made of three bars: bar i and the two before it.
#include "patterns/candles_internal.h"

using tq::candles::all;
using tq::candles::BarView;

// The doji at bar i - 1 must trade wholly below the long black bar's low, and bar i wholly above
// the doji's high. Reach 2 keeps i at 2 or more, so both gap tests always have an earlier bar.
static bool abandonedBabyBottom(const BarView &v) {
    return all(v.white(0), v.black(2), v.longBody(2), v.doji(1)) && v.barGapDn(1) && v.barGapUp(0) &&
           v.c(0) > v.mid(2);
}
TQ_CANDLE_PATTERN(tqAbandonedBabyBottom, 2, abandonedBabyBottom)

static bool abandonedBabyTop(const BarView &v) {
    return all(v.black(0), v.white(2), v.longBody(2), v.doji(1)) && v.barGapUp(1) && v.barGapDn(0) &&
           v.c(0) < v.mid(2);
}
TQ_CANDLE_PATTERN(tqAbandonedBabyTop, 2, abandonedBabyTop)

// Three rising white candles that lose strength: the bodies (close - open)
// shrink, or the last two carry long upper shadows after one that does not.
static bool advanceBlock(const BarView &v) {
    // The closes must rise strictly; two equal closes reject the run before either
    // loss-of-strength test is made.
    if (!(all(v.white(0), v.white(1), v.white(2)) && v.c(2) < v.c(1) && v.c(1) < v.c(0))) return false;
    // Bodies of 3, 2 and 1, oldest first, shrink. Bodies of 3, 3 and 1 do not, because each body
    // must be strictly smaller than the one before it.
    const bool shrinking = v.c(2) - v.o(2) > v.c(1) - v.o(1) && v.c(1) - v.o(1) > v.c(0) - v.o(0);
    return shrinking || all(!v.upperLong(2), v.upperLong(1), v.upperLong(0));
}
TQ_CANDLE_PATTERN(tqAdvanceBlock, 2, advanceBlock)

// The evening stars test neither the body of bar i nor its open, unlike the
// morning stars.
static bool eveningDojiStar(const BarView &v) {
    // bodyGapUp(1) compares the doji's body with the white body before it, so only the doji has to
    // open and close above that body.
    return all(v.black(0), v.white(2), v.longBody(2), v.doji(1)) && v.bodyGapUp(1) && v.c(0) < v.mid(2);
}
TQ_CANDLE_PATTERN(tqEveningDojiStar, 2, eveningDojiStar)

static bool eveningStar(const BarView &v) {
    return all(v.black(0), v.white(2), v.longBody(2), v.small(1)) && v.bodyGapUp(1) && v.c(0) < v.mid(2);
}
TQ_CANDLE_PATTERN(tqEveningStar, 2, eveningStar)

static bool morningDojiStar(const BarView &v) {
    // Bar i must open above the doji's open, as well as close past the midpoint of the black body.
    return all(v.white(0), !v.doji(0), v.black(2), v.longBody(2), v.doji(1)) && v.bodyGapDn(1) &&
           v.o(0) > v.o(1) && v.c(0) > v.mid(2);
}
TQ_CANDLE_PATTERN(tqMorningDojiStar, 2, morningDojiStar)

static bool morningStar(const BarView &v) {
    return all(v.white(0), !v.doji(0), v.black(2), v.longBody(2), v.small(1)) && v.bodyGapDn(1) &&
           v.o(0) > v.o(1) && v.c(0) > v.mid(2);
}
TQ_CANDLE_PATTERN(tqMorningStar, 2, morningStar)

static bool tasukiDownsideGap(const BarView &v) {
    // Bar i opens inside the black body of bar i - 1 and closes above its open. It still closes
    // below bar i - 2's close, which lies above bar i - 1's open, so the gap stays partly
    // unfilled.
    return all(v.white(0), v.black(1), v.black(2), v.shape(0) == v.shape(1)) && v.o(0) > v.c(1) &&
           v.c(0) > v.o(1) && v.c(0) < v.c(2) && v.o(1) < v.c(2);
}
TQ_CANDLE_PATTERN(tqTasukiDownsideGap, 2, tasukiDownsideGap)

static bool tasukiUpsideGap(const BarView &v) {
    return all(v.black(0), v.white(1), v.white(2), v.shape(0) == v.shape(1)) && v.o(0) < v.c(1) &&
           v.c(0) < v.o(1) && v.c(0) > v.c(2) && v.o(1) > v.c(2);
}
TQ_CANDLE_PATTERN(tqTasukiUpsideGap, 2, tasukiUpsideGap)

static bool threeWhiteSoldiers(const BarView &v) {
    // Each close must match its high within the doji factor, taken relative to the high. With a
    // factor of 0.01 and a high of 100, the close must be less than 1 away.
    return all(v.white(0), v.white(1), v.white(2), v.upperShort(0), v.upperShort(1), v.upperShort(2)) &&
           v.h(2) < v.h(1) && v.h(1) < v.h(0) && v.approx(v.h(0), v.c(0)) && v.approx(v.h(1), v.c(1)) &&
           v.approx(v.h(2), v.c(2));
}
TQ_CANDLE_PATTERN(tqThreeWhiteSoldiers, 2, threeWhiteSoldiers)

static bool upsideGap2Crows(const BarView &v) {
    return all(v.black(0), v.black(1), v.white(2), v.longBody(2)) && v.bodyGapUp(1) && v.c(0) < v.c(1) &&
           v.o(0) > v.o(1);
}
TQ_CANDLE_PATTERN(tqUpsideGap2Crows, 2, upsideGap2Crows)
