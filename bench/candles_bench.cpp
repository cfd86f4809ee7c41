// Candle classification and the candlestick patterns over a chart-sized bar
// set (3500 bars, as the chart module allocates).
#include "patterns/candles_internal.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <random>

namespace {

constexpr uint16_t kBars = 3500;

// A random walk with daily ranges of a few percent: bodies, shadows and
// colours vary from bar to bar as on a real share.
struct Series {
    TqBars bars{};
    TqCandle candle{nullptr, 2.0f, 0.75f, 0.005f};
    Series() {
        tqAllocBars(&bars, kBars);
        std::mt19937 rng(20261212);
        std::normal_distribution<float> step(0.0f, 0.015f);
        std::uniform_real_distribution<float> wick(0.0f, 0.01f);
        float close = 50.0f;
        for (uint16_t i = 0; i < kBars; ++i) {
            const float open = close * (1.0f + step(rng) / 3.0f);
            close = open * (1.0f + step(rng));
            const float high = std::max(open, close) * (1.0f + wick(rng));
            const float low = std::min(open, close) * (1.0f - wick(rng));
            tqSetArrayItem(&bars.open, i, open);
            tqSetArrayItem(&bars.high, i, high);
            tqSetArrayItem(&bars.low, i, low);
            tqSetArrayItem(&bars.close, i, close);
        }
        tqCandleConstruct(&bars, &candle);
    }
    ~Series() {
        tqCandleFree(&candle);
        tqFreeBars(&bars);
    }
};

const Series &series() {
    static const Series s;
    return s;
}

void BM_CandleConstruct3500(benchmark::State &state) {
    const Series &s = series();
    TqCandle candle{nullptr, 2.0f, 0.75f, 0.005f};
    for (auto _ : state) {
        tqCandleConstruct(&s.bars, &candle);
        benchmark::DoNotOptimize(candle.codes);
        tqCandleFree(&candle);
    }
}
BENCHMARK(BM_CandleConstruct3500)->Unit(benchmark::kMicrosecond);

// All 42 patterns at one bar, as the crosshair readout asks them; the bar
// moves along the series so the answers vary as they do under a mouse.
void BM_All42AtOneBar(benchmark::State &state) {
    const Series &s = series();
    int16_t i = 0;
    for (auto _ : state) {
        int hits = 0;
        for (const auto &p : tq::candles::kPatterns) hits += p.fn(&s.bars, &s.candle, i);
        benchmark::DoNotOptimize(hits);
        i = int16_t(i + 1 == kBars ? 0 : i + 1);
    }
}
BENCHMARK(BM_All42AtOneBar);

void BM_All42Over3500Bars(benchmark::State &state) {
    const Series &s = series();
    for (auto _ : state) {
        int hits = 0;
        for (const auto &p : tq::candles::kPatterns)
            for (int16_t i = 0; i < kBars; ++i) hits += p.fn(&s.bars, &s.candle, i);
        benchmark::DoNotOptimize(hits);
    }
}
BENCHMARK(BM_All42Over3500Bars)->Unit(benchmark::kMicrosecond);

// The same through tqCandleFill, name by name, into a result array.
void BM_FillAll42Over3500Bars(benchmark::State &state) {
    const Series &s = series();
    TqArray result{};
    tqAllocArray(&result, kBars);
    for (auto _ : state) {
        int hits = 0;
        for (const auto &p : tq::candles::kPatterns)
            hits += tqCandleFill(&s.bars, &s.candle, &result, p.name, 0, kBars - 1);
        benchmark::DoNotOptimize(hits);
    }
    tqFreeArray(&result);
}
BENCHMARK(BM_FillAll42Over3500Bars)->Unit(benchmark::kMicrosecond);

}  // namespace
