// Candlestick patterns of four and five bars.
#include "patterns/candles_internal.h"

#include <algorithm>

using tq::candles::BarView;

namespace {
// Bars i - 1 to i - 3 all of one colour, each with a small body.
bool smallRun(const BarView &v, bool (BarView::*colour)(int) const) {
    return (v.*colour)(1) && (v.*colour)(2) && (v.*colour)(3) && v.small(1) && v.small(2) && v.small(3);
}
}  // namespace

extern "C" {

TQ_API int16_t tqFalling3Method(const TqBars *bars, const TqCandle *candle, int16_t i) {
    BarView v;
    return v.open(bars, candle, i, 4) && v.black(0) && v.longBody(0) && smallRun(v, &BarView::white) &&
           v.black(4) && v.longBody(4) && v.c(0) < v.c(4) && v.c(4) < v.o(3) && v.c(3) < v.c(2) &&
           v.c(2) < v.c(1) && v.c(1) <= std::max(v.o(4), v.o(0));
}

TQ_API int16_t tqMatHoldPattern(const TqBars *bars, const TqCandle *candle, int16_t i) {
    BarView v;
    return v.open(bars, candle, i, 4) && v.white(0) && !v.doji(0) && smallRun(v, &BarView::black) &&
           v.white(4) && v.longBody(4) && v.bodyGapUp(3) && v.bodyGapUp(0) && v.o(3) > v.o(2) &&
           v.o(2) > v.o(1);
}

TQ_API int16_t tqRising3Method(const TqBars *bars, const TqCandle *candle, int16_t i) {
    BarView v;
    return v.open(bars, candle, i, 4) && v.white(0) && v.longBody(0) && smallRun(v, &BarView::black) &&
           v.white(4) && v.longBody(4) && v.c(0) > v.c(4) && v.c(4) > v.o(3) && v.c(3) > v.c(2) &&
           v.c(2) > v.c(1) && v.c(1) >= std::min(v.o(4), v.o(0));
}

// Three body gaps in a row: at bar i and at the two bars before it.
TQ_API int16_t tqThreeGapsUp(const TqBars *bars, const TqCandle *candle, int16_t i) {
    BarView v;
    return v.open(bars, candle, i, 3) && v.bodyGapUp(0) && v.bodyGapUp(1) && v.bodyGapUp(2);
}

TQ_API int16_t tqThreeGapsDown(const TqBars *bars, const TqCandle *candle, int16_t i) {
    BarView v;
    return v.open(bars, candle, i, 3) && v.bodyGapDn(0) && v.bodyGapDn(1) && v.bodyGapDn(2);
}

}  // extern "C"
