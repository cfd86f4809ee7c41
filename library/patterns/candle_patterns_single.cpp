// Candlestick patterns made of one bar. They read bar i alone, so they need
// no earlier bar.
#include "patterns/candles_internal.h"

using tq::candles::BarView;

extern "C" {

TQ_API int16_t tqBeltHoldLineBear(const TqBars *bars, const TqCandle *candle, int16_t i) {
    BarView v;
    return v.open(bars, candle, i, 0) && v.black(0) && v.longBody(0) && v.o(0) == v.h(0);
}

TQ_API int16_t tqBeltHoldLineBull(const TqBars *bars, const TqCandle *candle, int16_t i) {
    BarView v;
    return v.open(bars, candle, i, 0) && v.white(0) && v.longBody(0) && v.o(0) == v.l(0);
}

// Only the missing lower shadow is tested; the upper shadow may be any length.
TQ_API int16_t tqGravestoneDoji(const TqBars *bars, const TqCandle *candle, int16_t i) {
    BarView v;
    return v.open(bars, candle, i, 0) && v.doji(0) && v.l(0) == v.bottom(0);
}

// The hammer is taken on a black candle and the hanging man on a white one.
TQ_API int16_t tqHammer(const TqBars *bars, const TqCandle *candle, int16_t i) {
    BarView v;
    return v.open(bars, candle, i, 0) && v.black(0) && !v.longBody(0) && v.upperShort(0) && v.lowerLong(0);
}

TQ_API int16_t tqHangingman(const TqBars *bars, const TqCandle *candle, int16_t i) {
    BarView v;
    return v.open(bars, candle, i, 0) && v.white(0) && !v.longBody(0) && v.upperShort(0) && v.lowerLong(0);
}

// One long shadow suffices.
TQ_API int16_t tqHighWave(const TqBars *bars, const TqCandle *candle, int16_t i) {
    BarView v;
    return v.open(bars, candle, i, 0) && v.small(0) && (v.upperLong(0) || v.lowerLong(0));
}

TQ_API int16_t tqInvertedHammer(const TqBars *bars, const TqCandle *candle, int16_t i) {
    BarView v;
    return v.open(bars, candle, i, 0) && v.white(0) && !v.longBody(0) && v.upperLong(0) && v.lowerShort(0);
}

TQ_API int16_t tqLongLeggedDoji(const TqBars *bars, const TqCandle *candle, int16_t i) {
    BarView v;
    return v.open(bars, candle, i, 0) && v.doji(0) && v.upperLong(0) && v.lowerLong(0);
}

TQ_API int16_t tqShootingStar(const TqBars *bars, const TqCandle *candle, int16_t i) {
    BarView v;
    return v.open(bars, candle, i, 0) && v.white(0) && v.small(0) && v.upperLong(0) && v.lowerShort(0);
}

}  // extern "C"
