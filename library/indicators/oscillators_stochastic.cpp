// Stochastics (of a series, raw %K, fast and slow %D) and Williams %R: where
// the latest value sits within the range of its window.
#include "indicators/bar_view.h"
#include "indicators/vector_paths.h"
#include "indicators/window.h"

namespace {

// Position of x within [lowest, highest] in points; a flat window counts as
// the close being at its top.
float stochastic(float x, float highest, float lowest) {
    if (highest == lowest) return 100.0f;
    return (x - lowest) * 100.0f / (highest - lowest);
}

// Raw %K (or, with williams set, %R = 100 - %K seen from the top) of the
// bars from start + period - 1 below end.
TQ_INLINE int16_t rangePositions(const tq::BarView &b, const tq::FloatView &out, int period, int start,
                                 int end, bool williams) {
    if (williams)
        return tq::forEachWindow(b.high, b.low, period, start, end, [&](int i, float h, float l) {
            out[i] = h == l ? 0.0f : (h - b.close[i]) * 100.0f / (h - l);
        });
    return tq::forEachWindow(b.high, b.low, period, start, end, [&](int i, float h, float l) {
        out[i] = stochastic(b.close[i], h, l);
    });
}

TQ_WIDE_PATH int16_t rangePositionsWide(const tq::BarView &b, const tq::FloatView &out, int period,
                                        int start, int end, bool williams) {
    return rangePositions(b, out, period, start, end, williams);
}
TQ_BASE_PATH int16_t rangePositionsBase(const tq::BarView &b, const tq::FloatView &out, int period,
                                        int start, int end, bool williams) {
    return rangePositions(b, out, period, start, end, williams);
}

int16_t rangePosition(const tq::BarView &b, const tq::FloatView &out, int period, int start, int end,
                      bool williams) {
    return (tq::widePath() ? rangePositionsWide : rangePositionsBase)(b, out, period, start, end, williams);
}

}  // namespace

extern "C" {

int16_t tqStochastic(const TqArray *source, TqArray *result, int16_t period, int16_t start) {
    if (tq::checkPeriodAndStart(period, start) != TQ_OK) return TQ_ERR_PARM;
    const tq::FloatView in = tq::floats(source), out = tq::floats(result);
    return tq::forEachWindow(in, in, period, start, tq::loopEnd(in, out),
                             [&](int i, float h, float l) { out[i] = stochastic(in[i], h, l); });
}

int16_t tqRawK(const TqBars *bars, TqArray *result, int16_t period, int16_t start) {
    if (tq::checkPeriodAndStart(period, start) != TQ_OK) return TQ_ERR_PARM;
    const tq::BarView b = tq::barView(bars);
    const tq::FloatView out = tq::floats(result);
    return rangePosition(b, out, period, start, std::min(b.count, tq::loopEnd(out)), false);
}

int16_t tqFastD(const TqBars *bars, TqArray *result, int16_t kPeriod, int16_t dPeriod,
                int16_t start) {
    if (tq::checkPeriodAndStart(kPeriod, start) != TQ_OK || dPeriod < 1) return TQ_ERR_PARM;
    tq::ScratchArray rawK(static_cast<uint16_t>(tq::barView(bars).count));
    if (!rawK.ok()) return rawK.status();
    int16_t status = tqRawK(bars, rawK.get(), kPeriod, start);
    const int from = kPeriod + start - 1;
    if (status != TQ_OK || from > INT16_MAX) return status;
    return tqExpMA(rawK.get(), result, dPeriod, static_cast<int16_t>(from));
}

int16_t tqSlowD(const TqBars *bars, TqArray *result, int16_t kPeriod, int16_t dPeriod1,
                int16_t dPeriod2, int16_t start) {
    if (tq::checkPeriodAndStart(kPeriod, start) != TQ_OK || dPeriod1 < 1 || dPeriod2 < 1)
        return TQ_ERR_PARM;
    // The slow line is the fast line smoothed once more from the same bar.
    tq::ScratchArray fast(static_cast<uint16_t>(tq::barView(bars).count));
    if (!fast.ok()) return fast.status();
    const int16_t status = tqFastD(bars, fast.get(), kPeriod, dPeriod1, start);
    const int from = kPeriod + start - 1;
    if (status != TQ_OK || from > INT16_MAX) return status;
    return tqExpMA(fast.get(), result, dPeriod2, static_cast<int16_t>(from));
}

int16_t tqWilliamsR(const TqBars *bars, TqArray *result, int16_t period, int16_t start) {
    if (tq::checkPeriodAndStart(period, start) != TQ_OK) return TQ_ERR_PARM;
    const tq::BarView b = tq::barView(bars);
    const tq::FloatView out = tq::floats(result);
    tq::zeroItems(out, start, start + period);
    return rangePosition(b, out, period, start, std::min(b.count, tq::loopEnd(out)), true);
}

}  // extern "C"
