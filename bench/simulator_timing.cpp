// A whole simulator run from the window over a price file of 16000 bars: the
// "Aja" button's run with the progress label redrawn as it goes and the
// window's events handled once per bar, as the user sees it; the goal is
// 0.5 s. Beside it the same run without a window, and as yardstick the read
// of the same price file alone.
#include "chart/chart_module.h"
#include "core/program_folder.h"
#include "gui/simulator_window/simulator_window.h"
#include "platform/desktop.h"
#include "platform/message.h"
#include "simulator/cross_system.h"
#include "qt_bench_main.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <random>

namespace {

constexpr int kBars = 16000;

// A program folder with the column description and a price file of 16000
// weekdays from 2 January 1961 on, prices walking at random.
class BenchFolder {
public:
    BenchFolder() {
        tarvex::setProgramFolder(dir_.path());
        QDir::setCurrent(dir_.path());
        QFile::copy(QStringLiteral(TARVEX_RESOURCES_DIR "/TXTINFO.TXT"), dir_.filePath(QStringLiteral("TXTINFO.TXT")));
        QFile file(dir_.filePath(QStringLiteral("BENCH_HE.txt")));
        file.open(QIODevice::WriteOnly);
        file.write("DATE,OPEN,HIGH,LOW,CLOSE,VOLUME\r\n");
        std::mt19937 random(20240611);
        std::normal_distribution<float> step(0.0f, 0.8f);
        std::uniform_real_distribution<float> wick(0.0f, 0.6f);
        float price = 50.0f;
        uint16_t day = tqYMDToJulian(1961, 1, 2);
        char line[128];
        for (int i = 0; i < kBars; ++i) {
            while (tqJulianDOW(day) == 0 || tqJulianDOW(day) == 6)
                ++day;
            int16_t y = 0, m = 0, d = 0;
            tqJulianToYMD(day++, &y, &m, &d);
            const float open = price;
            price = std::max(1.0f, price + step(random));
            std::snprintf(line, sizeof line, "%02d/%02d/%02d,%.2f,%.2f,%.2f,%.2f,%d\r\n", y % 100, m, d, open,
                          std::max(open, price) + wick(random), std::max(0.5f, std::min(open, price) - wick(random)),
                          price, 100000 + i % 977 * 100);
            file.write(line);
        }
    }
    QString folder() const { return dir_.path(); }

private:
    QTemporaryDir dir_;
};

BenchFolder &benchFolder() {
    static BenchFolder folder;
    return folder;
}

void SimulatorWindowRun16000Bars(benchmark::State &state) {
    BenchFolder &folder = benchFolder();
    int opened = 0;
    const tarvex::UrlOpener previous = tarvex::setUrlOpener([&opened](const QUrl &) {
        ++opened;
        return true;
    });
    tarvex::frmTrade window;
    window.Text1->setText(QStringLiteral("BENCH_HE.txt"));
    window.show();
    for (auto _ : state)
        window.cmdTrade[0]->click();
    tarvex::setUrlOpener(previous);
    if (opened != static_cast<int>(state.iterations()) || window.lblProgress->text() != QLatin1String("Done"))
        state.SkipWithError("a run did not finish");
    state.counters["ns_per_bar"] =
        benchmark::Counter(kBars, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    (void)folder;
}
BENCHMARK(SimulatorWindowRun16000Bars)->Unit(benchmark::kMillisecond);

void SimulatorRunWithoutWindow16000Bars(benchmark::State &state) {
    BenchFolder &folder = benchFolder();
    tarvex::CrossSystemRun run;
    run.folder = folder.folder();
    run.file = QStringLiteral("BENCH_HE.txt");
    for (auto _ : state)
        if (!tarvex::RunCrossSystem(run).ok)
            state.SkipWithError("the run failed");
    state.counters["ns_per_bar"] =
        benchmark::Counter(kBars, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(SimulatorRunWithoutWindow16000Bars)->Unit(benchmark::kMillisecond);

// Yardstick: reading the same price file into a bar set of its own.
void Yardstick_ReadPriceFile16000Bars(benchmark::State &state) {
    BenchFolder &folder = benchFolder();
    for (auto _ : state) {
        TqBars bars{};
        if (tarvex::readPriceFile(bars, folder.folder(), QStringLiteral("BENCH_HE.txt"), true) != TQ_OK ||
            bars.barsize != kBars)
            state.SkipWithError("the price file did not read");
        tqFreeBars(&bars);
    }
    state.counters["ns_per_bar"] =
        benchmark::Counter(kBars, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(Yardstick_ReadPriceFile16000Bars)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv) { return tqbench::runQtBenchmarks(argc, argv); }
