// Indicator speed on 32000 bars with the periods a chart normally uses. The
// "ns_per_bar" counter (seconds per bar, printed with its unit prefix, so
// "2.5n" is 2.5 ns) is the figure to compare with the targets. Scratch
// arrays are allocated by every call, as a caller would see it.
#include "tqcore32.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>

namespace {

constexpr uint16_t kBars = 32000;

// A reproducible random walk with plausible highs and lows around the close.
struct Market {
    TqBars bars{};
    TqArray close{}, out1{}, out2{}, out3{}, out4{}, out5{};
    Market() {
        tqAllocBars(&bars, kBars);
        for (TqArray *a : {&close, &out1, &out2, &out3, &out4, &out5}) tqAllocArray(a, kBars);
        std::mt19937 random(12345);
        std::normal_distribution<float> step(0.0f, 0.8f);
        std::uniform_real_distribution<float> wick(0.0f, 1.5f);
        float price = 50.0f;
        for (uint16_t i = 0; i < kBars; ++i) {
            const float open = price;
            price = std::max(1.0f, price + step(random));
            const float high = std::max(open, price) + wick(random);
            const float low = std::max(0.5f, std::min(open, price) - wick(random));
            tqSetArrayItem(&bars.open, i, open);
            tqSetArrayItem(&bars.high, i, high);
            tqSetArrayItem(&bars.low, i, low);
            tqSetArrayItem(&bars.close, i, price);
            tqSetArrayItem(&bars.volume, i, 1000.0f + wick(random) * 1000.0f);
            tqSetArrayItem(&close, i, price);
        }
    }
    ~Market() {
        for (TqArray *a : {&close, &out1, &out2, &out3, &out4, &out5}) tqFreeArray(a);
        tqFreeBars(&bars);
    }
};

Market &market() {
    static Market m;
    return m;
}

template <class Call>
void run(benchmark::State &state, Call call) {
    Market &m = market();
    for (auto _ : state) {
        benchmark::DoNotOptimize(call(m));
        benchmark::ClobberMemory();
    }
    state.counters["ns_per_bar"] = benchmark::Counter(
        kBars, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void RSI14(benchmark::State &s) { run(s, [](Market &m) { return tqRSI(&m.close, &m.out1, 14, 0); }); }
void RawK14(benchmark::State &s) { run(s, [](Market &m) { return tqRawK(&m.bars, &m.out1, 14, 0); }); }
void FastD14_3(benchmark::State &s) {
    run(s, [](Market &m) { return tqFastD(&m.bars, &m.out1, 14, 3, 0); });
}
void WilliamsR14(benchmark::State &s) {
    run(s, [](Market &m) { return tqWilliamsR(&m.bars, &m.out1, 14, 0); });
}
void CCI20(benchmark::State &s) { run(s, [](Market &m) { return tqCCI(&m.bars, &m.out1, 20, 0); }); }
void ATR14(benchmark::State &s) { run(s, [](Market &m) { return tqATR(&m.bars, &m.out1, 14, 0); }); }
void ADX14(benchmark::State &s) {
    run(s, [](Market &m) { return tqADX(&m.bars, &m.out1, 14, 14, 0); });
}
void Bollinger20(benchmark::State &s) {
    run(s, [](Market &m) { return tqBollinger(&m.bars, &m.out1, &m.out2, &m.out3, 2.0f, 20, 0); });
}
void StdDev20(benchmark::State &s) {
    run(s, [](Market &m) { return tqStdDevMv(&m.close, &m.out1, 0, 20, 0); });
}
void MACD12_26_9(benchmark::State &s) {
    run(s, [](Market &m) {
        return tqMACD(&m.close, &m.out1, &m.out2, &m.out3, &m.out4, &m.out5, 12, 26, 9, 0);
    });
}
void UltimateOsc7_14_28(benchmark::State &s) {
    run(s, [](Market &m) { return tqUltimateOsc(&m.bars, &m.out1, 7, 14, 28, 0); });
}

BENCHMARK(RSI14);
BENCHMARK(RawK14);
BENCHMARK(FastD14_3);
BENCHMARK(WilliamsR14);
BENCHMARK(CCI20);
BENCHMARK(ATR14);
BENCHMARK(ADX14);
BENCHMARK(Bollinger20);
BENCHMARK(StdDev20);
BENCHMARK(MACD12_26_9);
BENCHMARK(UltimateOsc7_14_28);

}  // namespace
