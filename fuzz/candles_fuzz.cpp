// The candle model and every candlestick pattern on arbitrary bar sets:
// construction, tqCandleFill over arbitrary ranges and every pattern at
// arbitrary bars, also beyond a bar set that shrank after construction.
// Besides not crashing, the codes must be well formed and the fill must
// agree with the pattern functions bar by bar.
#include "patterns/candles_internal.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace {

// Prices either as raw float bits (NaN, infinities, denormals, negatives) or
// as small multiples of a tick, which make equal prices and exact gaps common.
float price(FuzzedDataProvider &in, bool raw) {
    if (raw) return in.ConsumeFloatingPoint<float>();
    return 100.0f + 0.25f * float(in.ConsumeIntegralInRange<int>(-40, 40));
}

void checkCodes(const TqCandle &candle, int n) {
    for (int i = 0; i < n; ++i) {
        const uint16_t code = candle.codes[i];
        if (code >> 8 != 0) std::abort();
        if (tq::candles::colorOf(code) == 3 || tq::candles::shapeOf(code) == 2) std::abort();
        if (tq::candles::upperOf(code) == 0 || tq::candles::lowerOf(code) == 0) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    FuzzedDataProvider in(data, size);
    const bool raw = in.ConsumeBool();
    const uint16_t n = in.ConsumeIntegralInRange<uint16_t>(0, 2400);  // both storage layouts
    TqBars bars{};
    if (tqAllocBars(&bars, n) != TQ_OK) return 0;
    for (uint16_t i = 0; i < n && in.remaining_bytes() > 0; ++i) {
        tqSetArrayItem(&bars.open, i, price(in, raw));
        tqSetArrayItem(&bars.high, i, price(in, raw));
        tqSetArrayItem(&bars.low, i, price(in, raw));
        tqSetArrayItem(&bars.close, i, price(in, raw));
    }
    TqCandle candle{nullptr, 2.0f, 0.75f, 0.005f};
    if (in.ConsumeBool()) {
        candle.longshadow = in.ConsumeFloatingPoint<float>();
        candle.shortshadow = in.ConsumeFloatingPoint<float>();
        candle.dojibody = in.ConsumeFloatingPoint<float>();
    }
    if (tqCandleConstruct(&bars, &candle) != TQ_OK) std::abort();
    checkCodes(candle, n);

    // The bar set may shrink after construction: the record then covers
    // bars that are no longer in the set.
    if (n > 0 && in.ConsumeBool()) tqReSizeBars(&bars, in.ConsumeIntegralInRange<uint16_t>(0, n));

    TqArray result{};
    tqAllocArray(&result, in.ConsumeIntegralInRange<uint16_t>(0, n + 10));
    const int16_t first = in.ConsumeIntegral<int16_t>() % 3000;
    const int16_t last = in.ConsumeIntegral<int16_t>();
    for (const tq::candles::PatternEntry &p : tq::candles::kPatterns) {
        const int16_t count = tqCandleFill(&bars, &candle, &result, p.name, first, last);
        const int to = std::min({int(last), int(bars.barsize) - 1, int(result.length) - 1});
        int matches = 0;
        for (int i = std::max<int>(first, 0); i <= to; ++i) {
            const int16_t hit = p.fn(&bars, &candle, int16_t(i));
            if (hit != 0 && hit != 1) std::abort();
            if (tqGetArrayItem(&result, uint16_t(i)) != float(hit)) std::abort();
            matches += hit;
        }
        if (count != matches) std::abort();
    }
    // Every pattern and price test at arbitrary bars, inside the set or not.
    while (in.remaining_bytes() >= 2) {
        const int16_t i = in.ConsumeIntegral<int16_t>();
        for (const tq::candles::PatternEntry &p : tq::candles::kPatterns) p.fn(&bars, &candle, i);
        tqBodyGapUp(&bars, i);
        tqBodyGapDn(&bars, i);
        tqWesternGapUp(&bars, i);
        tqWesternGapDn(&bars, i);
        tqBodyMidpoint(&bars, i);
    }
    tqFreeArray(&result);
    tqCandleFree(&candle);
    tqFreeBars(&bars);
    return 0;
}
