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

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>

namespace {

constexpr int kBars = 3500;

// A program folder with a price file of 3500 weekdays and the chart loaded
// from it into a 1920 x 1080 picture.
class LoadedChart {
public:
    LoadedChart() : picture_(QSize(1920, 1080)) {
        tarvex::setProgramFolder(dir_.path());
        QFile::copy(QStringLiteral(TARVEX_RESOURCES_DIR "/TXTINFO.TXT"), dir_.filePath(QStringLiteral("TXTINFO.TXT")));
        QFile file(dir_.filePath(QStringLiteral("BENCH.txt")));
        file.open(QIODevice::WriteOnly);
        file.write("DATE,OPEN,HIGH,LOW,CLOSE,VOLUME\r\n");
        float price = 40;
        uint16_t day = tqYMDToJulian(2000, 1, 3);
        char line[128];
        for (int i = 0; i < kBars; ++i) {
            while (tqJulianDOW(day) == 0 || tqJulianDOW(day) == 6)
                ++day;
            int16_t y = 0, m = 0, d = 0;
            tqJulianToYMD(day++, &y, &m, &d);
            const float open = price;
            price = std::max(1.0f, price + 0.6f * (std::sin(i * 0.37f) + 0.8f * std::sin(i * 0.011f)));
            std::snprintf(line, sizeof line, "%02d/%02d/%02d,%.2f,%.2f,%.2f,%.2f,%.0f\r\n", y % 100, m, d,
                          open, std::max(open, price) + 0.4f, std::min(open, price) - 0.4f, price,
                          1e6 + 4e5 * std::sin(i * 0.9));
            file.write(line);
        }
        file.close();
        tarvex::AllocateChart();
        tarvex::LoadChartData(QStringLiteral("BENCH"), picture_);
    }
    ~LoadedChart() { tarvex::CloseChart(); }
    bool ok() const { return tarvex::ChartBars.barsize == kBars; }
    tarvex::ImagePicture &picture() { return picture_; }
    // The newest bars at `spacing` pixels a bar.
    void show(int spacing) {
        const int plotWidth = tarvex::ChartLayout.plotright - tarvex::ChartLayout.plotleft + 1;
        tarvex::ChartView = tarvex::rangeEndingAt(kBars - 1, kBars, plotWidth, spacing);
        picture_.paint([](TqSurface *dc) { tarvex::PaintVisibleBars(dc); });
    }

private:
    QTemporaryDir dir_;
    tarvex::ImagePicture picture_;
};

// Rescaled repaint: what a key, a drag step or the wheel costs.
void RescaleAndRepaint(benchmark::State &state) {
    LoadedChart chart;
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
    LoadedChart chart;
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
    LoadedChart chart;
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

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    tarvex::setMessageHandler([](const tarvex::Message &message) {
        std::fprintf(stderr, "%s\n", qPrintable(message.text));
        return tarvex::MessageAnswer::Ok;
    });
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
