// Setup plus paint of a full chart into a 1920 x 1080 image through the Qt
// surface: 3500 bars, 400 visible, seven lines and three reference lines.
#include "chart/qt_surface.h"
#include "chart_data.h"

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
    const TqArray none{};
    const TqBars noBars{};
    for (auto _ : state) {
        QPainter painter(&image);
        tarvex::PainterSurface surface(&painter);
        screen.nlines = screen.ngrids = 0;
        screen.right = 1919;
        screen.bottom = 1079;
        screen.perscreen = 400;
        tqChartLineDef(&screen, 1, &data.bars.volume, &noBars, 0, 4.0f * 1.4e6f, 4, 0x808080, 0xC0C0C0, 0);
        tqChartLineDef(&screen, 1, &none, &data.bars, 0, 0, 3, 0, 0xFFFFFF, 0);
        tqChartLineDef(&screen, 1, &data.lines[0], &noBars, 1, 1, 5, 0xFF0000, 0, 0);
        tqChartLineDef(&screen, 1, &data.lines[1], &noBars, 1, 1, 5, 0x00FF00, 0, 0);
        tqChartLineDef(&screen, 2, &data.lines[2], &noBars, 0, 100, 5, 0x0000FF, 0, 0);
        tqChartLineDef(&screen, 2, &data.lines[3], &noBars, 0, 100, 5, 0x000080, 0, 0);
        tqChartLineDef(&screen, 3, &data.bars.volume, &noBars, 0, 0, 7, 0x808080, 0xC0C0C0, 0x0F0F);
        tqChartGridDef(&screen, 2, 30, 0, 100, 0x008000, 2);
        tqChartGridDef(&screen, 2, 70, 0, 100, 0x008000, 2);
        tqChartGridDef(&screen, 3, 1e6f, 0, 2e6f, 0x008000, 1);
        tqChartSetup(surface.surface(), &screen, &layout);
        tqChartPaint(surface.surface(), &screen, &layout);
    }
    benchmark::DoNotOptimize(image.constBits());
    tqChartScreenClose(&screen);
}
BENCHMARK(ChartIntoImage)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
