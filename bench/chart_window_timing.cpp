// The chart window's two costly steps on a full chart of 3500 bars: the whole
// chart computation and painting (BuildChart) into a 1600 x 900 picture, and
// one mouse movement's readout, which classifies every bar and runs the 42
// candlestick pattern tests at the bar under the pointer.
#include "chart/chart_image.h"
#include "chart/chart_module.h"
#include "chart/crosshair_readout.h"
#include "chart/tech_settings.h"
#include "core/program_folder.h"
#include "platform/message.h"
#include "loaded_chart.h"
#include "qt_bench_main.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>

namespace {

using tqbench::LoadedChart;

void BuildChart3500Bars(benchmark::State &state) {
    LoadedChart chart(QSize(1600, 900));
    if (!chart.ok()) {
        state.SkipWithError("the price file did not load");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(tarvex::BuildChartInto(chart.picture()));
}
BENCHMARK(BuildChart3500Bars)->Unit(benchmark::kMillisecond);

void ReadoutOneMovement(benchmark::State &state) {
    LoadedChart chart(QSize(1600, 900));
    if (!chart.ok()) {
        state.SkipWithError("the price file did not load");
        return;
    }
    const TqChartLayout &l = tarvex::ChartLayout;
    const int x = (l.plotleft + l.plotright) / 2;
    const int y = (l.panetop[0] + l.panetop[1]) / 2;
    for (auto _ : state)
        benchmark::DoNotOptimize(tarvex::readoutAt(x, y));
}
BENCHMARK(ReadoutOneMovement)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char **argv) { return tqbench::runQtBenchmarks(argc, argv); }
