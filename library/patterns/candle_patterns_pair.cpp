// Candlestick patterns made of two bars: bar i and the bar before it.
#include "patterns/candles_internal.h"

using tq::candles::all;
using tq::candles::BarView;

static bool counterAttackBear(const BarView &v) {
    return all(v.black(0), v.white(1), !v.doji(0), !v.doji(1)) && v.approx(v.c(0), v.c(1)) &&
           v.o(0) - v.c(1) >= v.c(1) - v.o(1);
}
TQ_CANDLE_PATTERN(tqCounterAttackBear, 1, counterAttackBear)

static bool counterAttackBull(const BarView &v) {
    return all(v.white(0), v.black(1), !v.doji(0), !v.doji(1)) && v.approx(v.c(0), v.c(1)) &&
           v.c(1) - v.o(0) >= v.o(1) - v.c(1);
}
TQ_CANDLE_PATTERN(tqCounterAttackBull, 1, counterAttackBull)

static bool darkCloudCover(const BarView &v) {
    return all(v.black(0), v.white(1), v.longBody(1)) && v.o(0) > v.h(1) && v.c(0) < v.mid(1);
}
TQ_CANDLE_PATTERN(tqDarkCloudCover, 1, darkCloudCover)

// Engulfing is strict: equal prices at either end do not engulf.
static bool engulfingLineBear(const BarView &v) {
    return all(v.black(0), v.longBody(0), v.white(1), v.small(1)) && v.o(0) > v.c(1) && v.c(0) < v.o(1);
}
TQ_CANDLE_PATTERN(tqEngulfingLineBear, 1, engulfingLineBear)

static bool engulfingLineBull(const BarView &v) {
    return all(v.white(0), v.longBody(0), v.black(1), v.small(1)) && v.o(0) < v.c(1) && v.c(0) > v.o(1);
}
TQ_CANDLE_PATTERN(tqEngulfingLineBull, 1, engulfingLineBull)

// The harami bar may be of either colour; its body lies strictly inside the
// long body before it.
namespace {
bool insideBlack(const BarView &v) {
    return v.c(1) < v.o(0) && v.o(0) < v.o(1) && v.c(1) < v.c(0) && v.c(0) < v.o(1);
}
bool insideWhite(const BarView &v) {
    return v.o(1) < v.o(0) && v.o(0) < v.c(1) && v.o(1) < v.c(0) && v.c(0) < v.c(1);
}
}  // namespace

static bool haramiBlack(const BarView &v) {
    return all(v.small(0), v.black(1), v.longBody(1)) && insideBlack(v);
}
TQ_CANDLE_PATTERN(tqHaramiBlack, 1, haramiBlack)

static bool haramiCrossBlack(const BarView &v) {
    return all(v.doji(0), v.black(1), v.longBody(1)) && insideBlack(v);
}
TQ_CANDLE_PATTERN(tqHaramiCrossBlack, 1, haramiCrossBlack)

static bool haramiCrossWhite(const BarView &v) {
    return all(v.doji(0), v.white(1), v.longBody(1)) && insideWhite(v);
}
TQ_CANDLE_PATTERN(tqHaramiCrossWhite, 1, haramiCrossWhite)

static bool haramiWhite(const BarView &v) {
    return all(v.small(0), v.white(1), v.longBody(1)) && insideWhite(v);
}
TQ_CANDLE_PATTERN(tqHaramiWhite, 1, haramiWhite)

static bool inNeckLine(const BarView &v) {
    return all(v.white(0), v.small(0), v.black(1), !v.doji(1)) && v.approx(v.c(0), v.l(1)) && v.c(0) > v.l(1);
}
TQ_CANDLE_PATTERN(tqInNeckLine, 1, inNeckLine)

static bool piercingLine(const BarView &v) {
    return all(v.white(0), !v.doji(0), v.black(1), v.longBody(1)) && v.o(0) < v.c(1) && v.c(0) > v.mid(1);
}
TQ_CANDLE_PATTERN(tqPiercingLine, 1, piercingLine)

static bool seperatingLineBear(const BarView &v) {
    return all(v.black(0), v.white(1), !v.doji(0), !v.doji(1)) && v.o(0) == v.o(1);
}
TQ_CANDLE_PATTERN(tqSeperatingLineBear, 1, seperatingLineBear)

static bool seperatingLineBull(const BarView &v) {
    return all(v.white(0), v.black(1), !v.doji(0), !v.doji(1)) && v.o(0) == v.o(1);
}
TQ_CANDLE_PATTERN(tqSeperatingLineBull, 1, seperatingLineBull)

// The side-by-side lines test the gap of the first white line against the
// bar before it, so at bar 1 that gap has no bar to gap from and the result
// is 0. The gap-down form compares the closes of the two lines, the gap-up
// form their opens.
static bool sideBySideWhiteGapDn(const BarView &v) {
    return all(v.white(0), v.white(1), !v.doji(0), !v.doji(1), v.shape(0) == v.shape(1)) && v.bodyGapDn(1) &&
           v.approx(v.c(0), v.c(1));
}
TQ_CANDLE_PATTERN(tqSideBySideWhiteGapDn, 1, sideBySideWhiteGapDn)

static bool sideBySideWhiteGapUp(const BarView &v) {
    return all(v.white(0), v.white(1), !v.doji(0), !v.doji(1), v.shape(0) == v.shape(1)) && v.bodyGapUp(1) &&
           v.approx(v.o(0), v.o(1));
}
TQ_CANDLE_PATTERN(tqSideBySideWhiteGapUp, 1, sideBySideWhiteGapUp)

static bool stalledPattern(const BarView &v) {
    return all(v.white(0), v.white(1), v.small(0), v.longBody(1)) && v.approx(v.o(0), v.c(1));
}
TQ_CANDLE_PATTERN(tqStalledPattern, 1, stalledPattern)

static bool thrustingLine(const BarView &v) {
    return all(v.white(0), v.black(1)) && v.c(1) < v.c(0) && v.c(0) < v.mid(1);
}
TQ_CANDLE_PATTERN(tqThrustingLine, 1, thrustingLine)
