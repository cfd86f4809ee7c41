// Volume and breadth indicators on 32000 bars (the seven-block bar set
// layout), with the 20-bar simple average of the close timed in the same run
// as the yardstick. After the usual table the program prints each
// indicator's CPU time as a ratio to the yardstick's; the target for the
// on-balance volume is 0.6 or less.
#include "tqcore32.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

// 32000 fits both the uint16_t loop index below and the int16_t loop in AvgPriceAllBars, whose
// limit is 32767.
constexpr uint16_t kBars = 32000;
const char *const kYardstick = "SimpleMA20";

// A reproducible random walk with highs, lows, volume and open interest, and
// breadth arrays (advancing, declining and unchanged issues and volumes).
struct Market {
    TqBars bars{};
    TqArray advancing{}, declining{}, unchanged{}, advVolume{}, decVolume{};
    TqArray out1{}, out2{}, out3{}, out4{};
    // Every allocated array is listed here so that the constructor and destructor allocate and
    // free exactly the same set.
    std::vector<TqArray *> arrays{&advancing, &declining, &unchanged, &advVolume, &decVolume,
                                  &out1,      &out2,      &out3,      &out4};
    Market() {
        tqAllocBars(&bars, kBars);
        for (TqArray *a : arrays) tqAllocArray(a, kBars);
        // A fixed seed gives the same data on every run, so timings from separate runs compare
        // like for like.
        std::mt19937 random(12345);
        std::normal_distribution<float> step(0.0f, 0.8f);
        std::uniform_real_distribution<float> wick(0.0f, 1.5f);
        std::uniform_int_distribution<int> issues(0, 1500);
        float price = 50.0f, openint = 20000.0f;
        for (uint16_t i = 0; i < kBars; ++i) {
            const float open = price;
            price = std::max(1.0f, price + step(random));
            // Open interest walks with steps a hundred times the price's, floored at zero.
            openint = std::max(0.0f, openint + step(random) * 100.0f);
            tqSetArrayItem(&bars.open, i, open);
            tqSetArrayItem(&bars.high, i, std::max(open, price) + wick(random));
            // The price never drops below 1.0, so the low, at most the smaller of open and close
            // and at least 0.5, never exceeds the high, which lies above both.
            tqSetArrayItem(&bars.low, i, std::max(0.5f, std::min(open, price) - wick(random)));
            tqSetArrayItem(&bars.close, i, price);
            tqSetArrayItem(&bars.volume, i, 100000.0f + wick(random) * 100000.0f);
            tqSetArrayItem(&bars.openint, i, openint);
            for (TqArray *a : {&advancing, &declining, &unchanged}) tqSetArrayItem(a, i, float(issues(random)));
            for (TqArray *a : {&advVolume, &decVolume}) tqSetArrayItem(a, i, float(issues(random)) * 1000.0f);
        }
    }
    ~Market() {
        for (TqArray *a : arrays) tqFreeArray(a);
        tqFreeBars(&bars);
    }
};

// A function-local static: the data is built on the first benchmark's first call and shared by
// all, so building it is never part of a timed loop.
Market &market() {
    static Market m;
    return m;
}

// One call per iteration; DoNotOptimize keeps the result alive and ClobberMemory makes writes into
// the output arrays count as used. The counter multiplies kBars by the iterations and divides by
// the time; kInvert turns that rate into time per bar.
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

// Defines a benchmark function whose lambda evaluates the expression with m bound to the shared
// Market, then registers it.
#define TQ_VOLUME_BENCH(name, expression)                                         \
    void name(benchmark::State &s) { run(s, [](Market &m) { return expression; }); } \
    BENCHMARK(name)

// The yardstick: its registered name must equal kYardstick, or printRatios finds nothing to divide
// by.
TQ_VOLUME_BENCH(SimpleMA20, tqSimpleMA(&m.bars.close, &m.out1, 20, 0));
TQ_VOLUME_BENCH(OBVol, tqOBVol(&m.bars, 0, kBars - 1));
TQ_VOLUME_BENCH(OBOi, tqOBOi(&m.bars, 0, kBars - 1));
TQ_VOLUME_BENCH(OBVolMv20, tqOBVolMv(&m.bars, &m.out1, 20, 0));
TQ_VOLUME_BENCH(OBOiMv20, tqOBOiMv(&m.bars, &m.out1, 20, 0));
TQ_VOLUME_BENCH(OBVolExp, tqOBVolExp(&m.bars, &m.out1, &m.out2, &m.out3, 0.0f, 0));
TQ_VOLUME_BENCH(WilliamsAD, tqWilliamsAD(&m.bars, &m.out1, 0));
TQ_VOLUME_BENCH(ChaikinMoneyFlow20, tqChaikinMoneyFlow(&m.bars, &m.out1, 20, 0));
TQ_VOLUME_BENCH(HerrickPayoffIndex, tqHerrickPayoffIndex(&m.bars, &m.out1, 0.1f, 0.1f, 0));
TQ_VOLUME_BENCH(ArmsEMV, tqArmsEMV(&m.bars, &m.out1, 10000, 0));
TQ_VOLUME_BENCH(ArmsIdx, tqArmsIdx(&m.advancing, &m.declining, &m.advVolume, &m.decVolume, &m.out1, 0,
                                   kBars - 1));
TQ_VOLUME_BENCH(DemandIdx10, tqDemandIdx(&m.bars, &m.out1, 10, 0, 0));
TQ_VOLUME_BENCH(DemandIdx10Root, tqDemandIdx(&m.bars, &m.out1, 10, 1, 0));
TQ_VOLUME_BENCH(McClellanOscSum19_39,
                tqMcClellanOscSum(&m.advancing, &m.declining, &m.out1, &m.out2, 19, 39, 0));
TQ_VOLUME_BENCH(BoltonTremblay, tqBoltonTremblay(&m.advancing, &m.declining, &m.unchanged, &m.out1, 0));
TQ_VOLUME_BENCH(MFI, tqMFI(&m.bars, &m.out1, 0));
// The immediately invoked lambda averages every bar in turn, so this entry also covers kBars bars
// per iteration like the others.
TQ_VOLUME_BENCH(AvgPriceAllBars, [&m] {
    float sum = 0.0f;
    for (int16_t i = 0; i < int16_t(kBars); ++i) sum += tqAvgPrice(&m.bars, i);
    return sum;
}());
TQ_VOLUME_BENCH(CFTPP, tqCFTPP(&m.bars, &m.out1, &m.out2, &m.out3, &m.out4, 0));

// The console table as usual, keeping each benchmark's CPU time per
// iteration for the ratios: the median when repetitions are asked for, else
// the mean of the runs.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // Iteration runs add their CPU time to a sum and count; a median aggregate, when repetitions
    // produce one, takes precedence; runs with errors are skipped and so get no ratio. The runs
    // are then passed on to the console table unchanged.
    void ReportRuns(const std::vector<Run> &runs) override {
        for (const Run &r : runs) {
            if (r.error_occurred) continue;
            Times &t = times(r.run_name.str());
            if (r.run_type == Run::RT_Iteration) {
                t.sum += r.GetAdjustedCPUTime();
                ++t.count;
            } else if (r.aggregate_name == "median") {
                t.median = r.GetAdjustedCPUTime();
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    void printRatios() const {
        const auto yardstick = times_.find(kYardstick);
        // With no yardstick time, or a zero one, nothing is divided and a note is printed instead.
        if (yardstick == times_.end() || yardstick->second.value() <= 0) {
            std::printf("\n(%s not run: no ratios)\n", kYardstick);
            return;
        }
        std::printf("\nCPU time relative to %s (same run):\n", kYardstick);
        // Names come out in the order they were first reported, the yardstick itself included at
        // 1.00x.
        for (const std::string &name : order_)
            std::printf("  %-22s %6.2fx\n", name.c_str(), times_.at(name).value() / yardstick->second.value());
    }

private:
    struct Times {
        double sum = 0, median = -1;
        int count = 0;
        // A median of -1 means none was recorded; then the mean of the iteration runs, or 0 when
        // there were none.
        double value() const { return median >= 0 ? median : count > 0 ? sum / count : 0; }
    };
    // The first-seen order is kept separately because std::map would list the names
    // alphabetically.
    Times &times(const std::string &name) {
        if (times_.count(name) == 0) order_.push_back(name);
        return times_[name];
    }
    std::map<std::string, Times> times_;
    std::vector<std::string> order_;
};

}  // namespace

// Written out by hand instead of the library's default main so that the custom reporter is used
// and the ratios print after all benchmarks.
int main(int argc, char **argv) {
    benchmark::Initialize(&argc, argv);
    // Unknown command-line arguments end the program with status 1 before any benchmark runs.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios();
    benchmark::Shutdown();
    return 0;
}
