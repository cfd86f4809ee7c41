// Candlestick patterns made of one bar. They read bar i alone, so they need
// no earlier bar.
#include "patterns/candles_internal.h"

using tq::candles::all;
using tq::candles::any;
using tq::candles::BarView;

static bool beltHoldLineBear(const BarView &v) {
    return all(v.black(0), v.longBody(0)) && v.o(0) == v.h(0);
}
TQ_CANDLE_PATTERN(tqBeltHoldLineBear, 0, beltHoldLineBear)

static bool beltHoldLineBull(const BarView &v) {
    return all(v.white(0), v.longBody(0)) && v.o(0) == v.l(0);
}
TQ_CANDLE_PATTERN(tqBeltHoldLineBull, 0, beltHoldLineBull)

// Only the missing lower shadow is tested; the upper shadow may be any length.
static bool gravestoneDoji(const BarView &v) {
    return v.doji(0) && v.l(0) == v.bottom(0);
}
TQ_CANDLE_PATTERN(tqGravestoneDoji, 0, gravestoneDoji)

// The hammer is taken on a black candle and the hanging man on a white one.
static bool hammer(const BarView &v) {
    return all(v.black(0), !v.longBody(0), v.upperShort(0), v.lowerLong(0));
}
TQ_CANDLE_PATTERN(tqHammer, 0, hammer)

static bool hangingman(const BarView &v) {
    return all(v.white(0), !v.longBody(0), v.upperShort(0), v.lowerLong(0));
}
TQ_CANDLE_PATTERN(tqHangingman, 0, hangingman)

// One long shadow suffices.
static bool highWave(const BarView &v) {
    return all(v.small(0), any(v.upperLong(0), v.lowerLong(0)));
}
TQ_CANDLE_PATTERN(tqHighWave, 0, highWave)

static bool invertedHammer(const BarView &v) {
    return all(v.white(0), !v.longBody(0), v.upperLong(0), v.lowerShort(0));
}
TQ_CANDLE_PATTERN(tqInvertedHammer, 0, invertedHammer)

static bool longLeggedDoji(const BarView &v) {
    return all(v.doji(0), v.upperLong(0), v.lowerLong(0));
}
TQ_CANDLE_PATTERN(tqLongLeggedDoji, 0, longLeggedDoji)

static bool shootingStar(const BarView &v) {
    return all(v.white(0), v.small(0), v.upperLong(0), v.lowerShort(0));
}
TQ_CANDLE_PATTERN(tqShootingStar, 0, shootingStar)
