// The order engine over 16000 bars with a moving-average crossover system:
// a market entry on every cross (reversing the position), and a one-bar stop
// at the bar's low (high) while long (short) whenever the bar reaches through
// the slow average, as the simulator places them. No detail file. The goal
// is 2 ms for the whole run.
//
// Yardstick, timed in the same run: a 20-bar simple moving average over the
// same 16000 closes.
#include "tqcore32.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <random>

namespace {

constexpr uint16_t kBars = 16000;
constexpr int16_t kFast = 5, kSlow = 12;

struct Market {
    TqBars bars{};
    TqArray fast{}, slow{};
    Market() {
        if (tqAllocBars(&bars, kBars) != 0 || tqAllocArray(&fast, kBars) != 0 || tqAllocArray(&slow, kBars) != 0)
            std::abort();
        std::mt19937 random(20240611);
        std::normal_distribution<float> step(0.0f, 0.8f);
        std::uniform_real_distribution<float> wick(0.0f, 0.6f);
        float price = 50.0f;
        for (uint16_t i = 0; i < kBars; ++i) {
            const float open = price;
            price = std::max(1.0f, price + step(random));
            tqSetArrayItem(&bars.date, i, static_cast<float>(1 + i));
            tqSetArrayItem(&bars.open, i, open);
            tqSetArrayItem(&bars.high, i, std::max(open, price) + wick(random));
            tqSetArrayItem(&bars.low, i, std::max(0.5f, std::min(open, price) - wick(random)));
            tqSetArrayItem(&bars.close, i, price);
        }
        tqSimpleMA(&bars.close, &fast, kFast, 0);
        tqSimpleMA(&bars.close, &slow, kSlow, 0);
    }
    ~Market() {
        tqFreeArray(&fast);
        tqFreeArray(&slow);
        tqFreeBars(&bars);
    }
};

Market &market() {
    static Market m;
    return m;
}

// One run of the crossover system; returns the orders placed.
int crossSystem(TqOrderSystem &s, const Market &m) {
    int placed = 0;
    while (tqProcessOrders(&s) != 0) {
        const int16_t bar = s.current;
        if (bar < kSlow) continue;
        const int16_t cross = tqCrossOver(&m.fast, &m.slow, bar);
        if (cross == 1 && s.position != TQ_POSITION_LONG) {
            placed += tqBuyToOpen(&s, "long entry", 100, 0.0, 1, 1) == 0;
        } else if (cross == -1 && s.position != TQ_POSITION_SHORT) {
            placed += tqSellToOpen(&s, "short entry", 100, 0.0, 1, 1) == 0;
        }
        const auto i = static_cast<uint16_t>(bar);
        const float low = tqGetArrayItem(&m.bars.low, i), high = tqGetArrayItem(&m.bars.high, i);
        const float average = tqGetArrayItem(&m.slow, i);
        if (low < average && s.position == TQ_POSITION_LONG)
            placed += tqSellToClose(&s, "long exit", "", s.netqty, low, 2, 1) == 0;
        if (high > average && s.position == TQ_POSITION_SHORT)
            placed += tqBuyToClose(&s, "short exit", "", s.netqty, high, 2, 1) == 0;
    }
    return placed;
}

void CrossSystem16000Bars(benchmark::State &state) {
    Market &m = market();
    TqOrderSystem s{};
    if (tqOrderSystemInit(&s, "MA Cross System", &m.bars, 50) != 0) std::abort();
    s.detailfile[0] = '\0';
    int placed = 0;
    for (auto _ : state) {
        tqOrderSystemReset(&s);
        placed = crossSystem(s, m);
        benchmark::DoNotOptimize(s.netstats.netprofit);
    }
    state.counters["orders"] = placed;
    state.counters["trades"] = s.netstats.totaltrades;
    state.counters["ns_per_bar"] =
        benchmark::Counter(kBars, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    tqOrderSystemClose(&s);
}
BENCHMARK(CrossSystem16000Bars)->Unit(benchmark::kMillisecond);

void Yardstick_SimpleMA20_16000(benchmark::State &state) {
    Market &m = market();
    TqArray out{};
    if (tqAllocArray(&out, kBars) != 0) std::abort();
    for (auto _ : state) {
        benchmark::DoNotOptimize(tqSimpleMA(&m.bars.close, &out, 20, 0));
        benchmark::ClobberMemory();
    }
    state.counters["ns_per_bar"] =
        benchmark::Counter(kBars, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    tqFreeArray(&out);
}
BENCHMARK(Yardstick_SimpleMA20_16000)->Unit(benchmark::kMillisecond);

}  // namespace
