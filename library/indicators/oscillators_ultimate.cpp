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
            const float p = t.period[j];
            const Floats8 pressure = tq::load8(&s.pressure[j][k]) / p;
            const Floats8 range = tq::load8(&s.range[j][k]) / p;
            const Floats8 term = t.weight[j] * (p * pressure) / (p * range);
            if (j == 0)
                value = range != zero ? term : zero;
            else
                value = ((range != zero) & (value != zero)) ? value + term : zero;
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

// The running sum of one period over pressure (or range) items: the plain
// sum of the first period items, then each later item in and the one a
// period back out, each step rounded to single.
struct RunningSum {
    float sum = 0.0f;
    TQ_INLINE void warm(float x) { sum = sum + x; }
    TQ_INLINE void slide(float in, float out) { sum = tq::slideSum(sum, in, out); }
};

// Pressure and range of bar i (the close over the true low, the true high
// over the true low; bar 0 has no previous close).
template <class Items>
TQ_INLINE void barMoves(Items high, Items low, Items close, int i, float &pressure, float &range) {
    const float trueLow = i == 0 ? low[0] : std::min(low[i], close[i - 1]);
    const float trueHigh = i == 0 ? high[0] : std::max(high[i], close[i - 1]);
    pressure = close[i] - trueLow;
    range = trueHigh - trueLow;
}

// Pressure and range of the bars i0 … i0 + count − 1 into pressure[] and
// range[] (indexed by bar), and the six running sums after each bar into
// sums (0 while a period's first window is not yet full). This form serves
// the bars before every period has its first full window.
template <class Items>
void warmBlock(Items high, Items low, Items close, int i0, int count, int start, const int (&periods)[kTerms],
               float *pressure, float *range, RunningSum (&ps)[kTerms], RunningSum (&rs)[kTerms], BlockSums &sums) {
    for (int k = 0; k < count; ++k) {
        const int i = i0 + k;
        barMoves(high, low, close, i, pressure[i], range[i]);
        for (int j = 0; j < kTerms; ++j) {
            const int q = periods[j];
            if (i < start + q) {
                ps[j].warm(pressure[i]);
                rs[j].warm(range[i]);
            } else {
                ps[j].slide(pressure[i], pressure[i - q]);
                rs[j].slide(range[i], range[i - q]);
            }
            const bool full = i >= start + q - 1;
            sums.pressure[j][k] = full ? ps[j].sum : 0.0f;
            sums.range[j][k] = full ? rs[j].sum : 0.0f;
        }
    }
}

// The same once every sum slides. The six sums are the lanes of one vector
// (pressure and range of the first, second and third period; two lanes
// unused), so the six chains advance together: each lane takes its bar's
// pressure or range in and the one a period back out, as the scalar sums
// would.
template <class Items>
TQ_INLINE void steadyLanes(Items high, Items low, Items close, int i0, int count, const int (&periods)[kTerms],
                           float *pressure, float *range, RunningSum (&ps)[kTerms], RunningSum (&rs)[kTerms],
                           BlockSums &sums) {
    using tq::Floats8;
    Floats8 lanes = {ps[0].sum, rs[0].sum, ps[1].sum, rs[1].sum, ps[2].sum, rs[2].sum, 0.0f, 0.0f};
    const int q0 = periods[0], q1 = periods[1], q2 = periods[2];
    float after[kBlock][tq::kFloats8];
    for (int k = 0; k < count; ++k) {
        const int i = i0 + k;
        float bp, tr;
        barMoves(high, low, close, i, bp, tr);
        pressure[i] = bp;
        range[i] = tr;
        const Floats8 in = {bp, tr, bp, tr, bp, tr, 0.0f, 0.0f};
        const Floats8 out = {pressure[i - q0], range[i - q0], pressure[i - q1],
                             range[i - q1],    pressure[i - q2], range[i - q2], 0.0f, 0.0f};
        lanes = lanes + in;
        lanes = lanes - out;
        tq::store8(after[k], lanes);
    }
    for (int k = 0; k < count; ++k)
        for (int j = 0; j < kTerms; ++j) {
            sums.pressure[j][k] = after[k][2 * j];
            sums.range[j][k] = after[k][2 * j + 1];
        }
    for (int j = 0; j < kTerms; ++j) {
        ps[j].sum = lanes[2 * j];
        rs[j].sum = lanes[2 * j + 1];
    }
}

template <class Items>
TQ_WIDE_PATH void steadyWide(Items high, Items low, Items close, int i0, int count, const int (&periods)[kTerms],
                             float *pressure, float *range, RunningSum (&ps)[kTerms], RunningSum (&rs)[kTerms],
                             BlockSums &sums) {
    steadyLanes(high, low, close, i0, count, periods, pressure, range, ps, rs, sums);
}

template <class Items>
TQ_BASE_PATH void steadyBase(Items high, Items low, Items close, int i0, int count, const int (&periods)[kTerms],
                             float *pressure, float *range, RunningSum (&ps)[kTerms], RunningSum (&rs)[kTerms],
                             BlockSums &sums) {
    steadyLanes(high, low, close, i0, count, periods, pressure, range, ps, rs, sums);
}

template <class Items>
void steadyBlock(Items high, Items low, Items close, int i0, int count, const int (&periods)[kTerms], float *pressure,
                 float *range, RunningSum (&ps)[kTerms], RunningSum (&rs)[kTerms], BlockSums &sums) {
    (tq::widePath() ? steadyWide<Items> : steadyBase<Items>)(high, low, close, i0, count, periods, pressure, range,
                                                             ps, rs, sums);
}

template <class Items>
TQ_INLINE void sumBlock(Items high, Items low, Items close, int i0, int count, int start, const int (&periods)[kTerms],
                        float *pressure, float *range, RunningSum (&ps)[kTerms], RunningSum (&rs)[kTerms],
                        BlockSums &sums) {
    const int steady = start + std::max({periods[0], periods[1], periods[2]});
    const int warm = std::clamp(steady - i0, 0, count);
    if (warm > 0) warmBlock(high, low, close, i0, warm, start, periods, pressure, range, ps, rs, sums);
    if (warm == 0) {
        steadyBlock(high, low, close, i0, count, periods, pressure, range, ps, rs, sums);
        return;
    }
    // A block that straddles the change: its steady part, stored behind the warm part.
    BlockSums rest;
    steadyBlock(high, low, close, i0 + warm, count - warm, periods, pressure, range, ps, rs, rest);
    for (int j = 0; j < kTerms; ++j)
        for (int k = warm; k < count; ++k) {
            sums.pressure[j][k] = rest.pressure[j][k - warm];
            sums.range[j][k] = rest.range[j][k - warm];
        }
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
        RunningSum pressureSums[kTerms], rangeSums[kTerms];
        BlockSums sums;
        float buffer[kBlock];
        const auto combine = tq::widePath() ? combineWide : combineBase;
        for (int i0 = start; i0 < end; i0 += kBlock) {
            const int count = std::min(kBlock, end - i0);
            tq::withItemAccess(
                [&](auto high, auto low, auto close) {
                    sumBlock(high, low, close, i0, count, start, periods, pressure, range, pressureSums, rangeSums,
                             sums);
                },
                b.high, b.low, b.close);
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
