// Setup plus paint of a full chart into a 1920 x 1080 image through the Qt
// surface: 3500 bars, 400 visible, seven lines and three reference lines.
#include "chart/qt_surface.h"
#include "chart_data.h"
#include "qt_bench_main.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>

namespace {

void ChartIntoImage(benchmark::State &state) {
    tqbench::ChartData data;
    QImage image(1920, 1080, QImage::Format_RGB32);
    TqChartScreen screen{};
    TqChartLayout layout{};
    tqChartScreenInit(&screen, 10, 10);
    for (auto _ : state) {
        QPainter painter(&image);
        tarvex::PainterSurface surface(&painter);
        data.define(screen);
        tqChartSetup(surface.surface(), &screen, &layout);
        tqChartPaint(surface.surface(), &screen, &layout);
    }
    benchmark::DoNotOptimize(image.constBits());
    tqChartScreenClose(&screen);
}
BENCHMARK(ChartIntoImage)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv) { return tqbench::runQtBenchmarks(argc, argv); }
