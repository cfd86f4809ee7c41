// Welles Wilder's directional movement system: +DM/-DM, +DI/-DI, DX, ADX and
// ADXR.
#include "indicators/bar_view.h"
#include "indicators/vector_paths.h"

#include <cmath>
#include <cstring>

namespace {

// x where keep is true, else +0, without a branch.
TQ_INLINE float keepIf(bool keep, float x) {
    uint32_t bits;
    std::memcpy(&bits, &x, sizeof bits);
    bits &= 0u - static_cast<uint32_t>(keep);
    std::memcpy(&x, &bits, sizeof x);
    return x;
}

// Directional movement into bar i ≥ 1: the rise of the high as +DM or the
// fall of the low as -DM, whichever is larger; neither when both are
// negative or they are equal. Computed without branches: on real bars the
// outcome changes unpredictably from bar to bar.
template <class Items>
TQ_INLINE void movement(Items high, Items low, int i, float &plus, float &minus) {
    const float up = high[i] - high[i - 1];
    const float down = low[i - 1] - low[i];
    const bool some = !(((up < 0.0f) & (down < 0.0f)) | (up == down));
    const bool rising = up > down;
    plus = keepIf(some & rising, up);
    minus = keepIf(some & !rising, down);
}

constexpr int kBlock = 256;

// The three Welles Wilder sums after each item of a block.
struct SumsBlock {
    float plus[kBlock], minus[kBlock], range[kBlock];
};

// +DI, -DI and DX of each item of a block.
struct IndicatorsBlock {
    float plus[kBlock], minus[kBlock], dx[kBlock];
};

TQ_INLINE float directionalIndex(float plus, float minus) {
    const float sum = plus + minus;
    return sum == 0.0f ? 0.0f : 100.0f * std::fabs(plus - minus) / sum;
}

// 100 x each movement sum over the range sum (both 0 where the range sum is
// 0: no range, no direction), and DX = 100 x |+DI - -DI| / (+DI + -DI) (0
// where the sum is 0), for count items; eight items side by side, each with
// the operations of the single form.
TQ_INLINE void indicatorsKernel(const SumsBlock &s, int count, IndicatorsBlock &out) {
    using tq::Floats8;
    typedef int32_t Ints8 __attribute__((vector_size(8 * sizeof(int32_t))));
    int k = 0;
    for (; k + tq::kFloats8 <= count; k += tq::kFloats8) {
        const Floats8 zero = {};
        const Floats8 range = tq::load8(s.range + k);
        const auto flat = range == zero;
        const Floats8 plus = flat ? zero : 100.0f * tq::load8(s.plus + k) / range;
        const Floats8 minus = flat ? zero : 100.0f * tq::load8(s.minus + k) / range;
        const Floats8 sum = plus + minus;
        const Floats8 size = (Floats8)((Ints8)(plus - minus) & 0x7fffffff);  // |plus - minus|
        const Floats8 dx = sum == zero ? zero : 100.0f * size / sum;
        tq::store8(out.plus + k, plus);
        tq::store8(out.minus + k, minus);
        tq::store8(out.dx + k, dx);
    }
    for (; k < count; ++k) {
        const bool flat = s.range[k] == 0.0f;
        out.plus[k] = flat ? 0.0f : 100.0f * s.plus[k] / s.range[k];
        out.minus[k] = flat ? 0.0f : 100.0f * s.minus[k] / s.range[k];
        out.dx[k] = directionalIndex(out.plus[k], out.minus[k]);
    }
}

TQ_WIDE_PATH void indicatorsWide(const SumsBlock &s, int count, IndicatorsBlock &out) {
    indicatorsKernel(s, count, out);
}
TQ_BASE_PATH void indicatorsBase(const SumsBlock &s, int count, IndicatorsBlock &out) {
    indicatorsKernel(s, count, out);
}

// The directional pass from start: +DM, -DM and the true range of each bar
// (the first bar counts neither movement nor range) and their Welles Wilder
// sums (the plain sum of the first period items, then sum - sum / period +
// item). From start + period on, block by block, the sums become +DI, -DI
// and DX in vector lanes and go to sink.block(i0, count, indicators) for the
// items below stop. While the sums of a block are made, sink.between() is
// called once per item, so that a sink can run a sequential chain of its own
// over the previous block alongside. The chain's value is a local of this
// loop that every sink call receives (starting from 0): a value kept in the
// sink would go through memory at every step, since the sink's own result
// stores might reach it, and that round trip would lengthen the chain.
template <class Items, class Sink>
TQ_INLINE void directionalPass(Items high, Items low, Items close, int period, int start, int stop, Sink &sink) {
    const float divisor = static_cast<float>(period);
    float plusSum = 0.0f, minusSum = 0.0f, rangeSum = 0.0f;
    const int warmEnd = std::min(start + period, stop);
    for (int i = start; i < warmEnd; ++i) {
        float plus = 0.0f, minus = 0.0f, range = 0.0f;
        if (i > start) {
            movement(high, low, i, plus, minus);
            range = tq::trueRangeOf(high, low, close, i);
        }
        plusSum = plusSum + plus;
        minusSum = minusSum + minus;
        rangeSum = rangeSum + range;
    }
    const auto indicators = tq::widePath() ? indicatorsWide : indicatorsBase;
    float carry = 0.0f;
    SumsBlock sums;
    IndicatorsBlock block;
    for (int i0 = start + period; i0 < stop; i0 += kBlock) {
        const int count = std::min(kBlock, stop - i0);
        for (int k = 0; k < count; ++k) {
            const int i = i0 + k;
            float plus, minus;
            movement(high, low, i, plus, minus);
            const float range = tq::trueRangeOf(high, low, close, i);
            plusSum = plusSum - plusSum / divisor;
            plusSum = plusSum + plus;
            minusSum = minusSum - minusSum / divisor;
            minusSum = minusSum + minus;
            rangeSum = rangeSum - rangeSum / divisor;
            rangeSum = rangeSum + range;
            sums.plus[k] = plusSum;
            sums.minus[k] = minusSum;
            sums.range[k] = rangeSum;
            sink.between(carry);
        }
        indicators(sums, count, block);
        sink.block(i0, count, block, carry);
    }
    sink.finish(carry);
}

template <class Sink>
void directionalIndicators(const tq::BarView &b, int period, int start, int stop, Sink &sink) {
    stop = std::min(stop, b.count);
    tq::withItemAccess([&](auto high, auto low, auto close) { directionalPass(high, low, close, period, start, stop, sink); },
                       b.high, b.low, b.close);
}

// Writes each block's items through put(i, indicators, k).
template <class Put>
struct BlockWriter {
    Put put;
    void between(float &) {}
    void block(int i0, int count, const IndicatorsBlock &b, float &) {
        for (int k = 0; k < count; ++k) put(i0 + k, b, k);
    }
    void finish(float &) {}
};
template <class Put>
BlockWriter<Put> blockWriter(Put put) {
    return {put};
}

// The Welles Wilder average of DX from its first item (first): the warm-up
// sums the first smoothing items (zeros in the result), the seed sum /
// smoothing stands at the last item the warm-up reached, then
// ((smoothing - 1) x previous + DX) / smoothing. Its chain runs one block
// behind the directional pass, a step per item of the block being summed.
class AverageIndex {
public:
    AverageIndex(const tq::FloatView &out, int first, int smoothing)
        : out_(out), divisor_(static_cast<float>(smoothing)), keep_(static_cast<float>(smoothing - 1)),
          seedAt_(first + smoothing - 1) {}

    // value: the warm-up sum, from the seed on the previous average.
    void between(float &value) {
        if (next_ < count_) step(value);
    }
    void block(int i0, int count, const IndicatorsBlock &b, float &value) {
        while (next_ < count_) step(value);
        std::memcpy(pending_, b.dx, sizeof(float) * std::size_t(count));
        i0_ = i0;
        count_ = count;
        next_ = 0;
    }
    void finish(float &value) {
        while (next_ < count_) step(value);
        if (reached_ >= 0 && reached_ < seedAt_) out_[reached_] = value / divisor_;
    }

private:
    void step(float &value) {
        const int i = i0_ + next_;
        const float dx = pending_[next_++];
        if (i > seedAt_) {
            value = (keep_ * value + dx) / divisor_;
            out_[i] = value;
            return;
        }
        value = value + dx;
        out_[i] = 0.0f;
        reached_ = i;
        if (i == seedAt_) {
            value = value / divisor_;
            out_[i] = value;
        }
    }

    tq::FloatView out_;
    float divisor_, keep_;
    int seedAt_;
    int reached_ = -1;  // the last warm-up item
    float pending_[kBlock];
    int i0_ = 0, count_ = 0, next_ = 0;
};

}  // namespace

extern "C" {

int16_t tqDMI(const TqBars *bars, TqArray *plusDM, TqArray *minusDM, int16_t start) {
    if (tq::checkStart(start) != TQ_OK) return TQ_ERR_PARM;
    const tq::BarView b = tq::barView(bars);
    const tq::FloatView plus = tq::floats(plusDM), minus = tq::floats(minusDM);
    const int end = std::min(b.count, tq::loopEnd(plus, minus));
    for (int i = start + 1; i < end; ++i) movement(b.high, b.low, i, plus[i], minus[i]);
    return TQ_OK;
}

int16_t tqDI(const TqBars *bars, TqArray *plusDI, TqArray *minusDI, int16_t period,
             int16_t start) {
    if (tq::checkPeriodAndStart(period, start) != TQ_OK) return TQ_ERR_PARM;
    const tq::FloatView plus = tq::floats(plusDI), minus = tq::floats(minusDI);
    auto sink = blockWriter([&](int i, const IndicatorsBlock &b, int k) {
        plus[i] = b.plus[k];
        minus[i] = b.minus[k];
    });
    directionalIndicators(tq::barView(bars), period, start, tq::loopEnd(plus, minus), sink);
    return TQ_OK;
}

int16_t tqDX(const TqBars *bars, TqArray *result, int16_t period, int16_t start) {
    if (tq::checkPeriodAndStart(period, start) != TQ_OK) return TQ_ERR_PARM;
    const tq::FloatView out = tq::floats(result);
    auto sink = blockWriter([&](int i, const IndicatorsBlock &b, int k) { out[i] = b.dx[k]; });
    directionalIndicators(tq::barView(bars), period, start, tq::loopEnd(out), sink);
    return TQ_OK;
}

// The Welles Wilder average (smoothing items) of DX from start + period, made
// alongside DX (see AverageIndex).
int16_t tqADX(const TqBars *bars, TqArray *result, int16_t period, int16_t smoothing,
              int16_t start) {
    if (tq::checkPeriodAndStart(period, start) != TQ_OK || smoothing < 1) return TQ_ERR_PARM;
    const tq::FloatView out = tq::floats(result);
    AverageIndex sink(out, start + period, smoothing);
    directionalIndicators(tq::barView(bars), period, start, tq::loopEnd(out), sink);
    return TQ_OK;
}

int16_t tqADXR(const TqBars *bars, TqArray *result, int16_t period, int16_t smoothing,
               int16_t lag, int16_t start) {
    if (tq::checkPeriodAndStart(period, start) != TQ_OK || smoothing < 1 || lag < 0)
        return TQ_ERR_PARM;
    const auto n = static_cast<uint16_t>(tq::barView(bars).count);
    tq::ScratchArray adx(n);
    if (!adx.ok()) return adx.status();
    const int16_t status = tqADX(bars, adx.get(), period, smoothing, start);
    if (status != TQ_OK) return status;

    const tq::FloatView a = adx.view(), out = tq::floats(result);
    const int first = start + period + smoothing + lag - 1;
    tq::zeroItems(out, start, first);
    const int end = std::min<int>(n, tq::loopEnd(out));
    for (int i = first; i < end; ++i) out[i] = (a[i] + a[i - lag]) / 2.0f;
    return TQ_OK;
}

}  // extern "C"
