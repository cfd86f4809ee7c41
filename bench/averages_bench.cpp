// Moving averages and sums over 32000 items, in plain arrays and through an
// interleaved view (stride 7, the one-block bar-set layout, built by hand
// because a real one-block bar set holds at most 2321 bars).
// The "per_item" counter (CPU time per item) is the figure speed targets use.
#include "tqcore32.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

namespace {

constexpr int kItems = 32000;
constexpr int kStride = 7;

// A deterministic random walk around 100.
std::vector<float> prices() {
    std::vector<float> p(kItems);
    uint32_t state = 12345;
    float x = 100.0f;
    for (float &v : p) {
        state = state * 1664525u + 1013904223u;
        x += (float(state >> 8) / float(1u << 24) - 0.5f);
        v = x;
    }
    return p;
}

using Average = int16_t (*)(const TqArray *, TqArray *, int16_t, int16_t);

void runAverage(benchmark::State &state, Average fn, bool interleaved) {
    const auto period = static_cast<int16_t>(state.range(0));
    const std::vector<float> p = prices();
    std::vector<float> block;
    TqArray src{}, dst{};
    if (interleaved) {
        block.assign(size_t(kItems) * kStride, 0.0f);
        for (int i = 0; i < kItems; ++i) block[size_t(i) * kStride + 4] = p[i];  // the close column
        src = TqArray{block.data(), kItems, kStride, 4, 0};
        dst = TqArray{block.data(), kItems, kStride, 6, 0};
    } else {
        block = p;
        block.resize(size_t(kItems) * 2);
        src = TqArray{block.data(), kItems, 1, 0, 0};
        dst = TqArray{block.data() + kItems, kItems, 1, 0, 0};
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(fn(&src, &dst, period, 0));
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kItems);
    // Seconds of CPU time per item; printed with an SI prefix ("1.1n" = 1.1 ns).
    state.counters["per_item"] =
        benchmark::Counter(double(state.iterations()) * kItems, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

int16_t accumulate(const TqArray *s, TqArray *r, int16_t, int16_t start) { return tqAccumulate(s, r, start); }

#define TQ_AVERAGE_BENCH(fn)                                                                  \
    void fn##_plain(benchmark::State &s) { runAverage(s, fn, false); }                        \
    void fn##_stride7(benchmark::State &s) { runAverage(s, fn, true); }                       \
    BENCHMARK(fn##_plain)->Arg(20)->Arg(200);                                                 \
    BENCHMARK(fn##_stride7)->Arg(20)->Arg(200)

TQ_AVERAGE_BENCH(tqSimpleMA);
TQ_AVERAGE_BENCH(tqMovingSum);
TQ_AVERAGE_BENCH(tqExpMA);
TQ_AVERAGE_BENCH(tqWellesMA);
TQ_AVERAGE_BENCH(tqWellesSum);
TQ_AVERAGE_BENCH(tqWeightedMA);
TQ_AVERAGE_BENCH(tqLstSqrMA);
TQ_AVERAGE_BENCH(accumulate);

}  // namespace
