// Bollinger bands around the simple average of the typical price.
//
// One pass after the typical prices: the moving standard deviation of each
// run of windows is computed in vector lanes while the simple average's
// running sum, a sequential chain, advances over the same items (the
// processor overlaps the two), and the middle line and the bands follow from
// both.
#include "indicators/bar_view.h"
#include "indicators/deviation_lanes.h"
#include "indicators/window_blocks.h"

namespace {

struct Bands {
    const float *typical;  // item i at typical[i]
    int period;
    int first, end;         // the band items
    float factor;
    tq::FloatView up, mid, low;
    // The simple average's running sum after item next - 1.
    float sum;
    int next;
};

template <tq::VectorPath path>
TQ_INLINE void bandsBody(Bands &r) {
    const float divisor = static_cast<float>(r.period);
    const float *t = r.typical;
    const int period = r.period;
    float sum = r.sum;
    int next = r.next;
    // sums[k]: the running sum after item i0 + k. The chain stores only the
    // sums; the divisions into the middle line follow in vectors, away from
    // the divider that the deviations' roots keep busy.
    float deviation[tq::kWindowRun], sums[tq::kWindowRun];
    for (int i0 = r.first; i0 < r.end; i0 += tq::kWindowRun) {
        const int count = std::min(tq::kWindowRun, r.end - i0);
        if (next > i0) sums[0] = sum;  // the first band item, summed by the warm-up
        tq::deviationKernel<path>(t + (i0 - period + 1), count, period, period, deviation, [&](int k) {
            for (const int through = i0 + k; next < through; ++next) {
                sum = tq::slideSum(sum, t[next], t[next - period]);
                sums[next - i0] = sum;
            }
        });
        tq::withItemAccess(
            [&](auto up, auto mid, auto low) {
                for (int k = 0; k < count; ++k) {
                    const int i = i0 + k;
                    const float middle = sums[k] / divisor, width = r.factor * deviation[k];
                    mid[i] = middle;
                    up[i] = middle + width;
                    low[i] = middle - width;
                }
            },
            r.up, r.mid, r.low);
    }
    r.sum = sum;
    r.next = next;
}

TQ_WIDEST_PATH void bandsWidest(Bands &r) { bandsBody<tq::VectorPath::Widest>(r); }
TQ_WIDE_PATH void bandsWide(Bands &r) { bandsBody<tq::VectorPath::Wide>(r); }
TQ_BASE_PATH void bandsBase(Bands &r) { bandsBody<tq::VectorPath::Base>(r); }

// Typical prices of bars from … to − 1 into typical[from …]: item by item,
// so the vector builds (whose divisions take more items at a time) give the
// same bits.
TQ_INLINE void typicalBody(const tq::BarView &b, float *typical, int from, int to) {
    tq::withItemAccess(
        [&](auto high, auto low, auto close) {
            for (int i = from; i < to; ++i) typical[i] = (high[i] + low[i] + close[i]) / 3.0f;
        },
        b.high, b.low, b.close);
}

TQ_WIDEST_PATH void typicalWidest(const tq::BarView &b, float *t, int from, int to) { typicalBody(b, t, from, to); }
TQ_WIDE_PATH void typicalWide(const tq::BarView &b, float *t, int from, int to) { typicalBody(b, t, from, to); }
TQ_BASE_PATH void typicalBase(const tq::BarView &b, float *t, int from, int to) { typicalBody(b, t, from, to); }

}  // namespace

extern "C" {

int16_t tqBollinger(const TqBars *bars, TqArray *upper, TqArray *middle, TqArray *lower,
                    float factor, int16_t period, int16_t start) {
    if (tq::checkPeriodAndStart(period, start) != TQ_OK) return TQ_ERR_PARM;
    const tq::BarView b = tq::barView(bars);
    const int n = b.count;
    const tq::FloatView up = tq::floats(upper), mid = tq::floats(middle), low = tq::floats(lower);
    const int first = start + period - 1;
    for (const tq::FloatView &v : {up, mid, low}) tq::zeroItems(v, start, first + 1);
    const int midEnd = std::min(n, tq::loopEnd(mid));
    if (start >= midEnd) return TQ_OK;

    tq::ScratchArray typicalArray(static_cast<uint16_t>(n));
    if (!typicalArray.ok()) return typicalArray.status();
    float *typical = typicalArray.view().base;
    (tq::widestPath() ? typicalWidest : tq::widePath() ? typicalWide : typicalBase)(b, typical, start, midEnd);

    // The average's warm-up: zeros, then the first full sum.
    float sum = 0.0f;
    int i = start;
    for (; i <= first && i < midEnd; ++i) {
        sum = sum + typical[i];
        mid[i] = 0.0f;
    }
    if (i <= first) return TQ_OK;
    mid[first] = sum / static_cast<float>(period);

    Bands run{typical, period, first, std::min(n, tq::loopEnd(up, mid, low)), factor, up, mid, low,
              sum, first + 1};
    (tq::widestPath() ? bandsWidest : tq::widePath() ? bandsWide : bandsBase)(run);
    // The middle line runs on where the bands stop.
    for (int k = run.next; k < midEnd; ++k) {
        run.sum = tq::slideSum(run.sum, typical[k], typical[k - period]);
        mid[k] = run.sum / static_cast<float>(period);
    }
    return TQ_OK;
}

}  // extern "C"
