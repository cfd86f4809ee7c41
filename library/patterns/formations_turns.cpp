// Where one series crosses another, and where a series turns.
#include "indicators/loops.h"

extern "C" {

// Both comparisons are strict, so a bar where the two series are equal yields 0. For example, x =
// 1 then 2 against y = 1.5 then 1.5 gives 1.
int16_t tqCrossOver(const TqArray *a, const TqArray *b, int16_t i) {
    const tq::FloatView x = tq::floats(a), y = tq::floats(b);
    if (i < 1 || i >= tq::loopEnd(x, y)) return 0;
    if (x[i] > y[i] && x[i - 1] < y[i - 1]) return 1;
    if (x[i] < y[i] && x[i - 1] > y[i - 1]) return -1;
    return 0;
}

int16_t tqCrossOverFill(const TqArray *a, const TqArray *b, TqArray *result, int16_t first,
                        int16_t last) {
    if (tq::checkStart(first) != TQ_OK) return TQ_ERR_PARM;
    const tq::FloatView out = tq::floats(result);
    // The loop starts one bar after first, because a crossing needs the bar before it, so this
    // clears the first bar instead.
    tq::zeroItems(out, first, first + 1);
    // end is exclusive: last + 1, cut to the shortest of both inputs and the output.
    const int end = std::min<int>(last + 1, tq::loopEnd(tq::floats(a), tq::floats(b), out));
    for (int i = first + 1; i < end; ++i) out[i] = static_cast<float>(tqCrossOver(a, b, i));
    return TQ_OK;
}

int16_t tqTurn(const TqArray *series, int16_t i) {
    const tq::FloatView s = tq::floats(series);
    // Values 5, 3, 4 make the middle bar a strict trough and give 1. An equal neighbour gives 0.
    if (i < 2 || i >= tq::loopEnd(s)) return 0;
    if (s[i] > s[i - 1] && s[i - 1] < s[i - 2]) return 1;
    if (s[i] < s[i - 1] && s[i - 1] > s[i - 2]) return -1;
    return 0;
}

int16_t tqTurnFill(const TqArray *series, TqArray *result, int16_t first, int16_t last) {
    if (tq::checkStart(first) != TQ_OK) return TQ_ERR_PARM;
    const tq::FloatView out = tq::floats(result);
    // A turn needs two earlier bars, so the first two bars are cleared and not tested.
    tq::zeroItems(out, first, first + 2);
    const int end = std::min<int>(last + 1, tq::loopEnd(tq::floats(series), out));
    for (int i = first + 2; i < end; ++i) out[i] = static_cast<float>(tqTurn(series, i));
    return TQ_OK;
}

}  // extern "C"
