// Every indicator of the indicator table on 32000 bars (a seven-block bar set,
// the layout of a long series), with the parameters a chart normally uses,
// against yardsticks timed in the same run:
//   simple 20   the library's 20-bar simple average;
//   wilder      the bare Welles Wilder step r = (13 r + x) / 14 in floats;
//   adx         the bare fused ADX recurrences: +DM, -DM and true range, their
//               three Wilder sums, the two DIs, DX and the ADX average.
// Prints one table: nanoseconds per bar (the fastest of the repetitions) and
// the ratio to the indicator's yardstick, with the goal where one is set.
// Scratch memory is whatever each call needs, as a caller sees it.
#include "tqcore32.h"
#include "indicators/indicator_table.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

using tq::indicators::Args;
using tq::indicators::Indicator;

constexpr uint16_t kBars = 32000;

// A reproducible random walk with plausible highs and lows around the close.
struct Market {
    TqBars bars{};
    TqArray out[tq::indicators::kMaxOutputs]{};
    Market() {
        tqAllocBars(&bars, kBars);
        for (TqArray &a : out) tqAllocArray(&a, kBars);
        std::mt19937 random(12345);
        std::normal_distribution<float> step(0.0f, 0.8f);
        std::uniform_real_distribution<float> wick(0.0f, 1.5f);
        float price = 50.0f;
        for (uint16_t i = 0; i < kBars; ++i) {
            const float open = price;
            price = std::max(1.0f, price + step(random));
            const float high = std::max(open, price) + wick(random);
            const float low = std::max(0.5f, std::min(open, price) - wick(random));
            tqSetArrayItem(&bars.date, i, 1000.0f + i);
            tqSetArrayItem(&bars.open, i, open);
            tqSetArrayItem(&bars.high, i, high);
            tqSetArrayItem(&bars.low, i, low);
            tqSetArrayItem(&bars.close, i, price);
            tqSetArrayItem(&bars.volume, i, 1000.0f + wick(random) * 1000.0f);
        }
    }
    ~Market() {
        for (TqArray &a : out) tqFreeArray(&a);
        tqFreeBars(&bars);
    }
    const float *items(const TqArray &a) const { return static_cast<const float *>(a.base); }
    float *result(int k) { return static_cast<float *>(out[k].base); }
};

Market &market() {
    static Market m;
    return m;
}

void perBar(benchmark::State &state) {
    state.counters["ns_per_bar"] = benchmark::Counter(
        kBars, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void runIndicator(benchmark::State &state, const Indicator *row) {
    Market &m = market();
    Args args;
    args.a = &m.bars.close;
    args.b = &m.bars.open;
    args.bars = &m.bars;
    args.barsB = &m.bars;
    for (int k = 0; k < row->outputs; ++k) args.out[k] = &m.out[k];
    for (int k = 0; k < row->paramCount(); ++k) args.param[k] = row->params[k].usual;
    args.start = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(row->call(args));
        benchmark::ClobberMemory();
    }
    perBar(state);
}

// r = (13 r + x) / 14 over the closes, in single floats.
void wilderStep(benchmark::State &state) {
    Market &m = market();
    const float *x = m.items(m.bars.close);
    float *out = m.result(0);
    for (auto _ : state) {
        float r = x[0];
        for (int i = 1; i < kBars; ++i) {
            r = (13.0f * r + x[i]) / 14.0f;
            out[i] = r;
        }
        benchmark::ClobberMemory();
    }
    perBar(state);
}

// The ADX 14 recurrences with nothing else: no argument checks, no warm-up,
// no guards.
void fusedADX(benchmark::State &state) {
    Market &m = market();
    const float *h = m.items(m.bars.high), *l = m.items(m.bars.low), *c = m.items(m.bars.close);
    float *out = m.result(0);
    const float p = 14.0f, keep = 13.0f;
    for (auto _ : state) {
        float plusSum = 0.0f, minusSum = 0.0f, rangeSum = 1.0f, adx = 0.0f;
        for (int i = 1; i < kBars; ++i) {
            const float up = h[i] - h[i - 1], down = l[i - 1] - l[i];
            const float plus = up > down && up > 0.0f ? up : 0.0f;
            const float minus = down > up && down > 0.0f ? down : 0.0f;
            const double hi = h[i], lo = l[i], pc = c[i - 1];
            const auto range =
                static_cast<float>(std::max({std::fabs(hi - lo), std::fabs(hi - pc), std::fabs(lo - pc)}));
            plusSum = plusSum - plusSum / p + plus;
            minusSum = minusSum - minusSum / p + minus;
            rangeSum = rangeSum - rangeSum / p + range;
            const float plusDI = 100.0f * plusSum / rangeSum, minusDI = 100.0f * minusSum / rangeSum;
            const float dx = 100.0f * std::fabs(plusDI - minusDI) / (plusDI + minusDI);
            adx = (keep * adx + dx) / p;
            out[i] = adx;
        }
        benchmark::ClobberMemory();
    }
    perBar(state);
}

// Yardstick and goal of each indicator (simple 20 unless named here).
struct Goal {
    const char *yardstick;
    double ratio;  // 0: no goal beyond not regressing
};

const std::map<std::string, Goal> &goals() {
    static const std::map<std::string, Goal> g = {
        {"tqWeightedMA", {"simple 20", 1.0}}, {"tqLstSqrMA", {"simple 20", 1.35}},
        {"tqStdDevMv", {"simple 20", 2.0}},   {"tqBollinger", {"simple 20", 2.1}},
        {"tqMACD", {"simple 20", 2.3}},       {"tqUltimateOsc", {"simple 20", 4.0}},
        {"tqATR", {"wilder", 1.1}},           {"tqADX", {"adx", 1.1}},
        {"tqADXR", {"adx", 0}},               {"tqDX", {"adx", 0}},
        {"tqDI", {"adx", 0}},
    };
    return g;
}

std::string label(const Indicator &row) {
    char text[80];
    int used = std::snprintf(text, sizeof text, "%s", row.name);
    for (int k = 0; k < row.paramCount() && used < int(sizeof text); ++k)
        used += std::snprintf(text + used, sizeof text - used, "%c%d", k == 0 ? ' ' : '/', row.params[k].usual);
    return text;
}

// Keeps the fastest repetition of every benchmark, in nanoseconds per bar.
class Collector : public benchmark::BenchmarkReporter {
public:
    bool ReportContext(const Context &) override { return true; }
    void ReportRuns(const std::vector<Run> &runs) override {
        for (const Run &run : runs) {
            if (run.run_type != Run::RT_Iteration || run.iterations == 0) continue;
            const double ns = run.GetAdjustedCPUTime() / kBars;  // the unit is nanoseconds
            const std::string name = run.run_name.function_name;
            auto found = fastest.find(name);
            if (found == fastest.end() || ns < found->second) fastest[name] = ns;
        }
    }
    std::map<std::string, double> fastest;
};

}  // namespace

int main(int argc, char **argv) {
    const char *yardsticks[] = {"simple 20", "wilder", "adx"};
    benchmark::RegisterBenchmark("simple 20", [](benchmark::State &s) {
        runIndicator(s, tq::indicators::find("tqSimpleMA"));
    })->Unit(benchmark::kNanosecond);
    benchmark::RegisterBenchmark("wilder", wilderStep)->Unit(benchmark::kNanosecond);
    benchmark::RegisterBenchmark("adx", fusedADX)->Unit(benchmark::kNanosecond);
    for (const Indicator &row : tq::indicators::table())
        benchmark::RegisterBenchmark(label(row).c_str(), [&row](benchmark::State &s) { runIndicator(s, &row); })
            ->Unit(benchmark::kNanosecond);

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    Collector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);

    const auto &f = collector.fastest;
    std::printf("%-30s %9s  %-10s %7s %6s\n", "indicator", "ns/bar", "yardstick", "ratio", "goal");
    for (const char *y : yardsticks)
        if (f.count(y)) std::printf("%-30s %9.2f  %-10s\n", y, f.at(y), "(yardstick)");
    for (const Indicator &row : tq::indicators::table()) {
        const std::string name = label(row);
        if (!f.count(name)) continue;
        const auto g = goals().find(row.name);
        const Goal goal = g != goals().end() ? g->second : Goal{"simple 20", 0};
        if (!f.count(goal.yardstick)) continue;
        const double ratio = f.at(name) / f.at(goal.yardstick);
        std::printf("%-30s %9.2f  %-10s %7.2f", name.c_str(), f.at(name), goal.yardstick, ratio);
        if (goal.ratio > 0) std::printf(" %6.2f%s", goal.ratio, ratio <= goal.ratio ? "" : "  not met");
        std::printf("\n");
    }
    return 0;
}
