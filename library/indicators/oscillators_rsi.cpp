// Wilder averages of the gains and losses, the relative strength index built
// on them, and the relative strength of one bar set against another.
#include "indicators/bar_view.h"

namespace {

// Wilder averages of the one-bar gains (into up) and losses (into down),
// computed side by side when both are wanted: each keeps its own order of
// operations, the two dependency chains simply overlap.
template <bool WantUp, bool WantDown>
void wilderMoves(const tq::FloatView &in, const tq::FloatView &up, const tq::FloatView &down,
                 int period, int start, int end) {
    float upSum = 0.0f, downSum = 0.0f;
    int steps = 0;
    const int seed = start + period;
    for (int i = start + 1; i <= seed && i < end; ++i) {
        if (WantUp) up[i - 1] = 0.0f;
        if (WantDown) down[i - 1] = 0.0f;
        const float now = in[i], before = in[i - 1];
        if (WantUp && now - before > 0.0f) upSum += now - before;
        if (WantDown && now < before) downSum += before - now;
        ++steps;
    }
    if (seed >= end) return;

    const float keep = static_cast<float>(period - 1), divisor = static_cast<float>(period);
    float upAverage = upSum / static_cast<float>(steps);
    float downAverage = downSum / static_cast<float>(steps);
    if (WantUp) up[seed] = upAverage;
    if (WantDown) down[seed] = downAverage;
    for (int i = seed + 1; i < end; ++i) {
        const float now = in[i], before = in[i - 1];
        if (WantUp) {
            const float gain = now - before > 0.0f ? now - before : 0.0f;
            upAverage = (keep * upAverage + gain) / divisor;
            up[i] = upAverage;
        }
        if (WantDown) {
            const float loss = now < before ? before - now : 0.0f;
            downAverage = (keep * downAverage + loss) / divisor;
            down[i] = downAverage;
        }
    }
}

// Date of bar i as its day number (the date array holds 16-bit integers).
int dateOf(const TqBars *bars, int i) {
    return static_cast<int>(tqGetArrayItem(&bars->date, static_cast<uint16_t>(i)));
}

int datedBars(const TqBars *bars) {
    return bars == nullptr ? 0 : std::min<int>(tq::barView(bars).count, bars->date.length);
}

// A close used as a divisor: at or below 0.001 it counts as 0.001.
float divisorClose(float close) { return close > 0.001 ? close : 0.001f; }

}  // namespace

extern "C" {

int16_t tqUpAverage(const TqArray *source, TqArray *result, int16_t period, int16_t start) {
    if (tq::checkPeriodAndStart(period, start) != TQ_OK) return TQ_ERR_PARM;
    const tq::FloatView in = tq::floats(source), out = tq::floats(result);
    wilderMoves<true, false>(in, out, out, period, start, tq::loopEnd(in, out));
    return TQ_OK;
}

int16_t tqDownAverage(const TqArray *source, TqArray *result, int16_t period, int16_t start) {
    if (tq::checkPeriodAndStart(period, start) != TQ_OK) return TQ_ERR_PARM;
    const tq::FloatView in = tq::floats(source), out = tq::floats(result);
    wilderMoves<false, true>(in, out, out, period, start, tq::loopEnd(in, out));
    return TQ_OK;
}

int16_t tqRSI(const TqArray *source, TqArray *result, int16_t period, int16_t start) {
    if (tq::checkPeriodAndStart(period, start) != TQ_OK) return TQ_ERR_PARM;
    const tq::FloatView in = tq::floats(source), out = tq::floats(result);
    const auto n = static_cast<uint16_t>(tq::loopEnd(in));
    tq::ScratchArray upArray(n), downArray(n);
    if (!upArray.ok()) return upArray.status();
    if (!downArray.ok()) return downArray.status();
    const tq::FloatView up = upArray.view(), down = downArray.view();
    wilderMoves<true, true>(in, up, down, period, start, n);

    const int end = tq::loopEnd(in, out);
    for (int i = period; i < end; ++i) {
        const float d = down[i] > 0.001 ? down[i] : 0.001f;
        out[i] = 100.0f - 100.0f / (up[i] / d + 1.0f);
    }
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
        const float base = closeA[i + k - period + 1] / divisorClose(closeB[j + k - period + 1]);
        const float now = closeA[i + k] / divisorClose(closeB[j + k]);
        out[i + k] = base == 0.0f ? 0.0f : (now - base) / base;
    }
    return TQ_OK;
}

}  // extern "C"
