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

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>

namespace {

// A program folder with the column description and a price file of 3500
// weekdays, with the chart loaded from it.
class LoadedChart {
public:
    LoadedChart() : picture_(QSize(1600, 900)) {
        tarvex::setProgramFolder(dir_.path());
        QFile::copy(QStringLiteral(TARVEX_RESOURCES_DIR "/TXTINFO.TXT"), dir_.filePath(QStringLiteral("TXTINFO.TXT")));
        QFile file(dir_.filePath(QStringLiteral("BENCH.txt")));
        file.open(QIODevice::WriteOnly);
        file.write("DATE,OPEN,HIGH,LOW,CLOSE,VOLUME\r\n");
        float price = 40;
        uint16_t day = tqYMDToJulian(2000, 1, 3);
        char line[128];
        for (int i = 0; i < 3500; ++i) {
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
    tarvex::ImagePicture &picture() { return picture_; }

private:
    QTemporaryDir dir_;
    tarvex::ImagePicture picture_;
};

void BuildChart3500Bars(benchmark::State &state) {
    LoadedChart chart;
    if (tarvex::ChartBars.barsize != 3500) {
        state.SkipWithError("the price file did not load");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(tarvex::BuildChartInto(chart.picture()));
}
BENCHMARK(BuildChart3500Bars)->Unit(benchmark::kMillisecond);

void ReadoutOneMovement(benchmark::State &state) {
    LoadedChart chart;
    if (tarvex::ChartBars.barsize != 3500) {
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
