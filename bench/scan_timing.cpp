// The five scans over 1,000 shares of 3,500 bars each, without a window and
// with the scan window shown, each timed against the yardstick of one plain
// read of all the price files in the same iteration. The scans read every
// price file once per scan, so five reads plus the indicators, the candle
// classification and the lists should stay within 6 times the yardstick
// (the counter "x_read"). TQ_SCAN_BENCH_SHARES sets another share count.
#include "chart/chart_module.h"
#include "core/cell_table.h"
#include "core/program_folder.h"
#include "files/price_file_name.h"
#include "gui/scan_window/scan_window.h"
#include "market/quote_table.h"
#include "platform/message.h"
#include "scanner/scanner.h"
#include "qt_bench_main.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <pictolist/custom_list_box.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kBars = 3500;

int shareCount() {
    bool ok = false;
    const int count = qEnvironmentVariableIntValue("TQ_SCAN_BENCH_SHARES", &ok);
    return ok && count > 0 ? count : 1000;
}

// A program folder of price files for `count` shares, listed in a symbol file
// loaded into a quote table. Made once for the whole run.
class ScanFolder {
public:
    static ScanFolder &instance() {
        static ScanFolder folder(shareCount());
        return folder;
    }
    tarvex::CellTable &quotes() { return quotes_; }
    const QStringList &symbols() const { return symbols_; }

private:
    explicit ScanFolder(int count) {
        tarvex::setProgramFolder(dir_.path());
        QDir::setCurrent(dir_.path());
        QFile::copy(QStringLiteral(TARVEX_RESOURCES_DIR "/TXTINFO.TXT"), dir_.filePath(QStringLiteral("TXTINFO.TXT")));
        QFile::copy(QStringLiteral(TARVEX_RESOURCES_DIR "/candle.txt"), dir_.filePath(QStringLiteral("candle.txt")));
        QByteArray symbolFile;
        for (int share = 0; share < count; ++share) {
            const QString symbol = QStringLiteral("S%1.HE").arg(share, 4, 10, QLatin1Char('0'));
            symbols_.append(symbol);
            symbolFile += symbol.toLatin1() + ",Share " + QByteArray::number(share) + "\n";
            writePrices(dir_.filePath(tarvex::priceFileName(symbol)), share);
        }
        QFile file(dir_.filePath(QStringLiteral("bench.sym")));
        file.open(QIODevice::WriteOnly);
        file.write(symbolFile);
        file.close();
        tarvex::LoadSymbolFile(quotes_, dir_.filePath(QStringLiteral("bench.sym")));
    }

    // Weekdays of a wandering price, different for every share.
    static void writePrices(const QString &path, int share) {
        QByteArray text = "DATE,OPEN,HIGH,LOW,CLOSE,VOLUME\r\n";
        text.reserve(kBars * 48);
        uint16_t day = tqYMDToJulian(2000, 1, 3);
        float price = 20.0f + share % 50;
        char line[128];
        for (int i = 0; i < kBars; ++i) {
            while (tqJulianDOW(day) == 0 || tqJulianDOW(day) == 6)
                ++day;
            int16_t y = 0, m = 0, d = 0;
            tqJulianToYMD(day++, &y, &m, &d);
            const float open = price;
            price = std::max(1.0f, price + 0.5f * (std::sin(i * 0.31f + share) + 0.7f * std::sin(i * 0.013f + share)));
            const int n = std::snprintf(line, sizeof line, "%02d/%02d/%02d,%.2f,%.2f,%.2f,%.2f,%.0f\r\n", y % 100,
                                        m, d, open, std::max(open, price) + 0.3f, std::min(open, price) - 0.3f,
                                        price, 1e5 + 4e4 * std::sin(i * 0.9 + share));
            text.append(line, n);
        }
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(text);
    }

    QTemporaryDir dir_;
    tarvex::CellTable quotes_;
    QStringList symbols_;
};

// The yardstick: every price file read once into a fresh bar set.
double readAllSeconds(const QStringList &symbols) {
    const auto start = Clock::now();
    for (const QString &symbol : symbols) {
        TqBars bars{};
        tqAllocBars(&bars, tarvex::kChartCapacity);
        tarvex::ReadScanData(symbol, bars);
        benchmark::DoNotOptimize(bars.barsize);
        tqFreeBars(&bars);
    }
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Times `scans` per iteration (manual time) and reports it as a multiple of
// the yardstick read in the same iteration.
template <typename Scans>
void timeAgainstRead(benchmark::State &state, Scans scans) {
    ScanFolder &folder = ScanFolder::instance();
    double read = 0, scanned = 0;
    for (auto _ : state) {
        read += readAllSeconds(folder.symbols());
        const auto start = Clock::now();
        scans();
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        scanned += seconds;
        state.SetIterationTime(seconds);
    }
    state.counters["x_read"] = scanned / read;
    state.counters["shares"] = folder.symbols().size();
}

void FiveScansWithoutWindow(benchmark::State &state) {
    int hits = 0;
    timeAgainstRead(state, [&hits] {
        tarvex::Scanner scanner(ScanFolder::instance().quotes(), nullptr);
        scanner.onHit = [&hits](const tarvex::ScanHit &) { ++hits; };
        scanner.runAll();
    });
    state.counters["hits"] = benchmark::Counter(hits, benchmark::Counter::kAvgIterations);
}
BENCHMARK(FiveScansWithoutWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);

void FiveScansWithWindowShown(benchmark::State &state) {
    tarvex::frmScanStocks window(ScanFolder::instance().quotes(), nullptr);
    for (QLabel *picture : {window.Image1, window.Image2, window.Image3})
        window.CustomListBox1->AddImage(picture->pixmap());
    window.show();
    QCoreApplication::processEvents();
    timeAgainstRead(state, [&window] {
        window.List1->clear();
        window.CustomListBox1->Clear();
        window.Command1_Click();
        QCoreApplication::processEvents();
    });
    state.counters["lines"] = window.List1->count();
}
BENCHMARK(FiveScansWithWindowShown)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

int main(int argc, char **argv) { return tqbench::runQtBenchmarks(argc, argv); }
