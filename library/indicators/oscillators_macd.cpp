// MACD and the true strength index: differences and ratios of exponential
// averages.
#include "indicators/loops.h"

#include <cmath>

namespace {

// One exponential average: the factor of the newest item and of the average
// so far, each rounded to single.
struct Exponential {
    explicit Exponential(int period) : k(2.0f / static_cast<float>(period + 1)), keep(1.0f - k) {}
    float step(float previous, float x) const { return k * x + keep * previous; }
    float k, keep;
};

// Items from … to − 1 of the average of x into out, where the average starts
// at start (its first item is x itself) and otherwise continues from out's
// previous item.
void continueAverage(const Exponential &e, const tq::FloatView &x, const tq::FloatView &out, int start,
                     int from, int to) {
    for (int i = from; i < to; ++i) out[i] = i == start ? x[i] : e.step(out[i - 1], x[i]);
}

// +1 where a crosses above b at i, -1 below, 0 otherwise (never at i = 0).
float crossing(float a, float b, float aBefore, float bBefore) {
    if (a > b && aBefore < bBefore) return 1.0f;
    if (a < b && aBefore > bBefore) return -1.0f;
    return 0.0f;
}

}  // namespace

extern "C" {

// The two averages, their difference, its signal average and the crossings
// are computed together, item by item, over the items every array holds;
// where the arrays differ in length each line then runs on to its own end as
// the separate passes would (a line reads what its inputs hold there).
int16_t tqMACD(const TqArray *source, TqArray *fast, TqArray *slow, TqArray *macd, TqArray *signal,
               TqArray *crossings, int16_t period1, int16_t period2, int16_t signalPeriod,
               int16_t start) {
    if (tq::checkPeriodAndStart(std::min(period1, period2), start) != TQ_OK || signalPeriod < 1)
        return TQ_ERR_PARM;
    const tq::FloatView x = tq::floats(source), f = tq::floats(fast), s = tq::floats(slow),
                        m = tq::floats(macd), g = tq::floats(signal), c = tq::floats(crossings);
    const Exponential fastAverage(std::min(period1, period2)), slowAverage(std::max(period1, period2)),
        signalAverage(signalPeriod);
    const int together = tq::loopEnd(x, f, s, m, g, c);
    const int last = tq::loopEnd(x) - 1;
    float fv = 0.0f, sv = 0.0f, mv = 0.0f, gv = 0.0f;
    for (int i = start; i < together; ++i) {
        const float item = x[i];
        const float mBefore = mv, gBefore = gv;
        if (i == start) {
            fv = item;
            sv = item;
            mv = fv - sv;
            gv = mv;
        } else {
            fv = fastAverage.step(fv, item);
            sv = slowAverage.step(sv, item);
            mv = fv - sv;
            gv = signalAverage.step(gv, mv);
        }
        f[i] = fv;
        s[i] = sv;
        m[i] = mv;
        g[i] = gv;
        c[i] = i == start ? 0.0f : crossing(mv, gv, mBefore, gBefore);
    }
    const int from = std::max<int>(start, together);
    continueAverage(fastAverage, x, f, start, from, tq::loopEnd(x, f));
    continueAverage(slowAverage, x, s, start, from, tq::loopEnd(x, s));
    for (int i = from, end = tq::loopEnd(f, s, m); i < end; ++i) m[i] = f[i] - s[i];
    continueAverage(signalAverage, m, g, start, from, tq::loopEnd(m, g));
    if (from == start) tq::zeroItems(c, start, start + 1);
    const int crossEnd = std::min(last + 1, tq::loopEnd(m, g, c));
    for (int i = std::max(from, start + 1); i < crossEnd; ++i)
        c[i] = crossing(m[i], g[i], m[i - 1], g[i - 1]);
    return TQ_OK;
}

int16_t tqTSI(const TqArray *source, TqArray *result, int16_t period1, int16_t period2,
              int16_t start) {
    if (tq::checkPeriodAndStart(std::min(period1, period2), start) != TQ_OK) return TQ_ERR_PARM;
    const tq::FloatView in = tq::floats(source);
    const auto n = static_cast<uint16_t>(tq::loopEnd(in));
    tq::ScratchArray change(n), size(n), change1(n), change2(n), size1(n), size2(n);
    for (tq::ScratchArray *a : {&change, &size, &change1, &change2, &size1, &size2})
        if (!a->ok()) return a->status();
    const int from = start + 1;
    if (from >= n) return TQ_OK;
    const tq::FloatView c = change.view(), s = size.view();
    for (int i = from; i < n; ++i) {
        c[i] = in[i] - in[i - 1];
        s[i] = std::fabs(c[i]);
    }
    const auto first = static_cast<int16_t>(from);
    tqExpMA(change.get(), change1.get(), period1, first);
    tqExpMA(change1.get(), change2.get(), period2, first);
    tqExpMA(size.get(), size1.get(), period1, first);
    tqExpMA(size1.get(), size2.get(), period2, first);
    return tqRatio(change2.get(), size2.get(), result, first);
}

}  // extern "C"
