// Ultimate oscillator: buying pressure over true range, averaged over three
// periods and weighted 4, 2 and 1.
//
// One pass over the bars keeps the six running sums (pressure and range for
// each period) as the simple averages would, block by block; the divisions
// that turn them into the oscillator are then made for a block at a time in
// vector lanes, each item with the same operations in the same order.
#include "indicators/bar_view.h"
#include "indicators/vector_paths.h"

namespace {

constexpr int kTerms = 3;
constexpr int kBlock = 256;

struct Terms {
    float period[kTerms];
    float weight[kTerms];
};

// The running sums of one block: zero where a period's average is still in
// its warm-up (the average is 0 there).
struct BlockSums {
    float pressure[kTerms][kBlock];
    float range[kTerms][kBlock];
};

TQ_INLINE void combineKernel(const BlockSums &s, const Terms &t, int count, float *out) {
    using tq::Floats8;
    int k = 0;
    for (; k + tq::kFloats8 <= count; k += tq::kFloats8) {
        const Floats8 zero = {};
        Floats8 value = zero;
        for (int j = 0; j < kTerms; ++j) {
            const Floats8 p = tq::splat8(t.period[j]);
            const Floats8 pressure = tq::load8(&s.pressure[j][k]) / p;
            const Floats8 range = tq::load8(&s.range[j][k]) / p;
            const Floats8 term = tq::splat8(t.weight[j]) * (p * pressure) / (p * range);
            if (j == 0)
                value = range != zero ? term : zero;
            else
                value = (range != zero) & (value != zero) ? value + term : zero;
        }
        value = value != zero ? value / 7.0f : value;
        tq::store8(out + k, value);
    }
    for (; k < count; ++k) {
        float value = 0.0f;
        for (int j = 0; j < kTerms; ++j) {
            const float p = t.period[j];
            const float pressure = s.pressure[j][k] / p, range = s.range[j][k] / p;
            const bool defined = range != 0.0f && (j == 0 || value != 0.0f);
            const float term = t.weight[j] * (p * pressure) / (p * range);
            value = !defined ? 0.0f : j == 0 ? term : value + term;
        }
        out[k] = value != 0.0f ? value / 7.0f : value;
    }
}

TQ_WIDE_PATH void combineWide(const BlockSums &s, const Terms &t, int count, float *out) {
    combineKernel(s, t, count, out);
}
TQ_BASE_PATH void combineBase(const BlockSums &s, const Terms &t, int count, float *out) {
    combineKernel(s, t, count, out);
}

}  // namespace

extern "C" {

int16_t tqUltimateOsc(const TqBars *bars, TqArray *result, int16_t period1, int16_t period2,
                      int16_t period3, int16_t start) {
    if (tq::checkPeriodAndStart(std::min({period1, period2, period3}), start) != TQ_OK)
        return TQ_ERR_PARM;
    const tq::BarView b = tq::barView(bars);
    const tq::FloatView out = tq::floats(result);
    const int end = std::min(b.count, tq::loopEnd(out));
    if (start < end) {
        // Pressure and range of every bar so far: the sums take them out again
        // a period later.
        tq::ScratchArray pressureArray(static_cast<uint16_t>(end)), rangeArray(static_cast<uint16_t>(end));
        if (!pressureArray.ok()) return pressureArray.status();
        if (!rangeArray.ok()) return rangeArray.status();
        float *pressure = pressureArray.view().base, *range = rangeArray.view().base;
        const int periods[kTerms] = {period1, period2, period3};
        const Terms terms{{float(period1), float(period2), float(period3)}, {4.0f, 2.0f, 1.0f}};
        float pressureSum[kTerms] = {}, rangeSum[kTerms] = {};
        BlockSums sums;
        float buffer[kBlock];
        const auto combine = tq::widePath() ? combineWide : combineBase;
        for (int i0 = start; i0 < end; i0 += kBlock) {
            const int count = std::min(kBlock, end - i0);
            for (int k = 0; k < count; ++k) {
                const int i = i0 + k;
                const float trueLow = tq::trueLow(b, i);
                pressure[i] = b.close[i] - trueLow;
                range[i] = tq::trueHigh(b, i) - trueLow;
                for (int j = 0; j < kTerms; ++j) {
                    const int p = periods[j];
                    if (i < start + p) {
                        pressureSum[j] = pressureSum[j] + pressure[i];
                        rangeSum[j] = rangeSum[j] + range[i];
                    } else {
                        pressureSum[j] = tq::slideSum(pressureSum[j], pressure[i], pressure[i - p]);
                        rangeSum[j] = tq::slideSum(rangeSum[j], range[i], range[i - p]);
                    }
                    const bool full = i >= start + p - 1;
                    sums.pressure[j][k] = full ? pressureSum[j] : 0.0f;
                    sums.range[j][k] = full ? rangeSum[j] : 0.0f;
                }
            }
            float *o = out.stride == 1 ? out.base + i0 : buffer;
            combine(sums, terms, count, o);
            if (o == buffer)
                for (int k = 0; k < count; ++k) out[i0 + k] = buffer[k];
        }
    }
    tq::zeroItems(out, start, std::max({period1, period2, period3}));
    return TQ_OK;
}

}  // extern "C"
