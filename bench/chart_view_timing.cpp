// The chart window's repaint on a full chart of 3500 bars in a 1920 x 1080
// picture: every scroll, zoom and resize now defines the lines on views of
// the visible bars, lays the chart out again (scaling each pane to them) and
// paints it with the legend and the date row. Timed beside the plain repaint
// of the same laid-out chart without rescaling (the yardstick), for the
// widest view the plot holds (one pixel a bar) and the opening view; and the
// readout of one pointer movement.
#include "chart/chart_image.h"
#include "chart/chart_module.h"
#include "chart/chart_navigation.h"
#include "chart/crosshair_readout.h"
#include "chart/tech_settings.h"
#include "core/program_folder.h"
#include "platform/message.h"
#include "loaded_chart.h"
#include "qt_bench_main.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>

namespace {

constexpr int kBars = tqbench::LoadedChart::kBars;

// The chart loaded into a 1920 x 1080 picture, shown at a chosen spacing.
class ViewedChart : public tqbench::LoadedChart {
public:
    ViewedChart() : LoadedChart(QSize(1920, 1080)) {}
    // The newest bars at `spacing` pixels a bar.
    void show(int spacing) {
        const int plotWidth = tarvex::ChartLayout.plotright - tarvex::ChartLayout.plotleft + 1;
        tarvex::ChartView = tarvex::rangeEndingAt(kBars - 1, kBars, plotWidth, spacing);
        picture().paint([](TqSurface *dc) { tarvex::PaintVisibleBars(dc); });
    }
};

// Rescaled repaint: what a key, a drag step or the wheel costs.
void RescaleAndRepaint(benchmark::State &state) {
    ViewedChart chart;
    if (!chart.ok()) {
        state.SkipWithError("the price file did not load");
        return;
    }
    chart.show(static_cast<int>(state.range(0)));
    state.counters["bars"] = tarvex::ChartView.last - tarvex::ChartView.first + 1;
    for (auto _ : state)
        chart.picture().paint([](TqSurface *dc) { benchmark::DoNotOptimize(tarvex::PaintVisibleBars(dc)); });
}
BENCHMARK(RescaleAndRepaint)->Arg(1)->Arg(7)->Unit(benchmark::kMillisecond);

// The yardstick: the engine's repaint of the same laid-out chart.
void PlainRepaint(benchmark::State &state) {
    ViewedChart chart;
    if (!chart.ok()) {
        state.SkipWithError("the price file did not load");
        return;
    }
    chart.show(static_cast<int>(state.range(0)));
    state.counters["bars"] = tarvex::ChartView.last - tarvex::ChartView.first + 1;
    for (auto _ : state)
        chart.picture().paint([](TqSurface *dc) {
            benchmark::DoNotOptimize(tqChartPaint(dc, &tarvex::ChartScreen, &tarvex::ChartLayout));
        });
}
BENCHMARK(PlainRepaint)->Arg(1)->Arg(7)->Unit(benchmark::kMillisecond);

// One pointer movement over the widest view.
void ReadoutPerPointerMove(benchmark::State &state) {
    ViewedChart chart;
    if (!chart.ok()) {
        state.SkipWithError("the price file did not load");
        return;
    }
    chart.show(1);
    const TqChartLayout &l = tarvex::ChartLayout;
    const int y = (l.panetop[0] + l.panetop[1]) / 2;
    int x = l.plotleft;
    for (auto _ : state) {
        benchmark::DoNotOptimize(tarvex::readoutAt(x, y));
        x = x < l.plotright ? x + 1 : l.plotleft;
    }
}
BENCHMARK(ReadoutPerPointerMove)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char **argv) { return tqbench::runQtBenchmarks(argc, argv); }
