// Wilder averages of the gains and losses, the relative strength index built
// on them, and the relative strength of one bar set against another.
#include "indicators/bar_view.h"

namespace {

// Wilder averages of the one-bar gains and losses, side by side: the two
// dependency chains overlap, each keeping its own order of operations.
// warmUp(i) is called for each warm-up position start ... start + period - 1
// that the loop reaches, emit(i, up, down) for start + period and every later
// position below end.
template <class WarmUp, class Emit>
void wilderMoves(const tq::FloatView &in, int period, int start, int end, WarmUp warmUp, Emit emit) {
    float upSum = 0.0f, downSum = 0.0f;
    int steps = 0;
    const int seed = start + period;
    for (int i = start + 1; i <= seed && i < end; ++i) {
        warmUp(i - 1);
        const float now = in[i], before = in[i - 1];
        if (now - before > 0.0f) upSum += now - before;
        if (now < before) downSum += before - now;
        ++steps;
    }
    if (seed >= end) return;

    const float keep = static_cast<float>(period - 1), divisor = static_cast<float>(period);
    float upAverage = upSum / static_cast<float>(steps);
    float downAverage = downSum / static_cast<float>(steps);
    emit(seed, upAverage, downAverage);
    for (int i = seed + 1; i < end; ++i) {
        const float now = in[i], before = in[i - 1];
        const float gain = now - before > 0.0f ? now - before : 0.0f;
        const float loss = now < before ? before - now : 0.0f;
        upAverage = (keep * upAverage + gain) / divisor;
        downAverage = (keep * downAverage + loss) / divisor;
        emit(i, upAverage, downAverage);
    }
}

// The index from the two averages; a down average below 0.001 counts as
// 0.001, so both averages at 0 give 0.
float relativeStrength(float up, float down) {
    const float d = down > 0.001 ? down : 0.001f;
    return 100.0f - 100.0f / (up / d + 1.0f);
}

// Date of bar i as its day number (the date array holds 16-bit integers).
int dateOf(const TqBars *bars, int i) {
    return static_cast<int>(tqGetArrayItem(&bars->date, static_cast<uint16_t>(i)));
}

int datedBars(const TqBars *bars) {
    return bars == nullptr ? 0 : std::min<int>(tq::barView(bars).count, bars->date.length);
}

// The base close of B: at or below 0.001 it counts as 0.001.
float baseDivisor(float close) { return close > 0.001 ? close : 0.001f; }

}  // namespace

extern "C" {

int16_t tqUpAverage(const TqArray *source, TqArray *result, int16_t period, int16_t start) {
    if (tq::checkPeriodAndStart(period, start) != TQ_OK) return TQ_ERR_PARM;
    const tq::FloatView in = tq::floats(source), out = tq::floats(result);
    wilderMoves(in, period, start, tq::loopEnd(in, out), [&](int i) { out[i] = 0.0f; },
                [&](int i, float up, float) { out[i] = up; });
    return TQ_OK;
}

int16_t tqDownAverage(const TqArray *source, TqArray *result, int16_t period, int16_t start) {
    if (tq::checkPeriodAndStart(period, start) != TQ_OK) return TQ_ERR_PARM;
    const tq::FloatView in = tq::floats(source), out = tq::floats(result);
    wilderMoves(in, period, start, tq::loopEnd(in, out), [&](int i) { out[i] = 0.0f; },
                [&](int i, float, float down) { out[i] = down; });
    return TQ_OK;
}

// The index is written from item period on. The averages are 0 up to
// start + period (and everywhere when the arrays end before that), so those
// items come out 0; the averages are consumed as they are made instead of
// being kept in two scratch arrays.
int16_t tqRSI(const TqArray *source, TqArray *result, int16_t period, int16_t start) {
    if (tq::checkPeriodAndStart(period, start) != TQ_OK) return TQ_ERR_PARM;
    const tq::FloatView in = tq::floats(source), out = tq::floats(result);
    const int end = tq::loopEnd(in, out);
    tq::zeroItems(out, period, std::min(start + period, end));
    wilderMoves(in, period, start, end, [](int) {}, [&](int i, float up, float down) {
        if (i >= period) out[i] = relativeStrength(up, down);
    });
    return TQ_OK;
}

int16_t tqRSIC(const TqBars *a, const TqBars *b, TqArray *result, int16_t period,
               uint16_t startDate) {
    if (period < 1) return TQ_ERR_PARM;
    const int countA = datedBars(a), countB = datedBars(b);
    int i = 0;
    while (i < countA && dateOf(a, i) < startDate) ++i;
    if (i >= countA) return TQ_ERR_PARM;
    const int date = dateOf(a, i);
    int j = 0;
    while (j < countB && dateOf(b, j) != date) ++j;
    if (j >= countB) return TQ_ERR_PARM;

    const tq::FloatView out = tq::floats(result);
    tq::zeroItems(out, 0, tq::loopEnd(out));
    const tq::FloatView closeA = tq::floats(&a->close), closeB = tq::floats(&b->close);
    for (int k = period - 1; i + k < countA && j + k < countB && i + k < tq::loopEnd(out); ++k) {
        // The current ratio takes B's close as it is; only a close of exactly
        // 0 (no ratio at all) and a base of 0 give 0.
        const float base = closeA[i + k - period + 1] / baseDivisor(closeB[j + k - period + 1]);
        const float divisor = closeB[j + k];
        if (divisor == 0.0f || base == 0.0f) {
            out[i + k] = 0.0f;
            continue;
        }
        const float now = closeA[i + k] / divisor;
        out[i + k] = (now - base) / base;
    }
    return TQ_OK;
}

}  // extern "C"
