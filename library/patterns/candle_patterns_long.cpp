// Candlestick patterns of four and five bars.
#include "patterns/candles_internal.h"

#include <algorithm>

using tq::candles::all;
using tq::candles::BarView;

namespace {
// Bars i - 1 to i - 3 all of one colour, each with a small body.
bool smallRun(const BarView &v, bool (BarView::*colour)(int) const) {
    return all((v.*colour)(1), (v.*colour)(2), (v.*colour)(3), v.small(1), v.small(2), v.small(3));
}
}  // namespace

static bool falling3Method(const BarView &v) {
    return all(v.black(0), v.longBody(0), smallRun(v, &BarView::white), v.black(4), v.longBody(4)) &&
           v.c(0) < v.c(4) && v.c(4) < v.o(3) && v.c(3) < v.c(2) && v.c(2) < v.c(1) &&
           v.c(1) <= std::max(v.o(4), v.o(0));
}
TQ_CANDLE_PATTERN(tqFalling3Method, 4, falling3Method)

static bool matHoldPattern(const BarView &v) {
    return all(v.white(0), !v.doji(0), smallRun(v, &BarView::black), v.white(4), v.longBody(4)) &&
           v.bodyGapUp(3) && v.bodyGapUp(0) && v.o(3) > v.o(2) && v.o(2) > v.o(1);
}
TQ_CANDLE_PATTERN(tqMatHoldPattern, 4, matHoldPattern)

static bool rising3Method(const BarView &v) {
    return all(v.white(0), v.longBody(0), smallRun(v, &BarView::black), v.white(4), v.longBody(4)) &&
           v.c(0) > v.c(4) && v.c(4) > v.o(3) && v.c(3) > v.c(2) && v.c(2) > v.c(1) &&
           v.c(1) >= std::min(v.o(4), v.o(0));
}
TQ_CANDLE_PATTERN(tqRising3Method, 4, rising3Method)

// Three body gaps in a row: at bar i and at the two bars before it.
static bool threeGapsUp(const BarView &v) {
    return all(v.bodyGapUp(0), v.bodyGapUp(1), v.bodyGapUp(2));
}
TQ_CANDLE_PATTERN(tqThreeGapsUp, 3, threeGapsUp)

static bool threeGapsDown(const BarView &v) {
    return all(v.bodyGapDn(0), v.bodyGapDn(1), v.bodyGapDn(2));
}
TQ_CANDLE_PATTERN(tqThreeGapsDown, 3, threeGapsDown)
