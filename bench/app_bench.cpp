// The main window with a large share list: loading a 10000-line symbol file
// into the quote grid, and the whole main window started on it and shown.
#include "core/program_folder.h"
#include "files/ini_settings.h"
#include "gui/main_window/main_window.h"
#include "gui/widgets/grid_control.h"
#include "market/quote_table.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QWidget>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

QApplication &application() {
    static int argc = 1;
    static char name[] = "app_bench";
    static char *argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(argc, argv);
    return app;
}

// A program folder holding "big.sym" of 10000 shares, named as the default
// symbol file.
struct BigFolder {
    QTemporaryDir dir;
    BigFolder() {
        QFile file(dir.filePath(QStringLiteral("big.sym")));
        if (!file.open(QIODevice::WriteOnly))
            std::abort();
        // Written in descending order so that the load really sorts.
        for (int i = 10000; i > 0; --i)
            file.write(QStringLiteral("SYM%1.HE,Company number %1 Oyj\n").arg(i, 5, 10, QLatin1Char('0')).toLatin1());
        file.close();
        tarvex::setProgramFolder(dir.path());
        QDir::setCurrent(dir.path());
        tarvex::INIWriteSetting(QStringLiteral("default"), QStringLiteral("symbolfile"),
                                QStringLiteral("big.sym"), dir.filePath(QStringLiteral("brenvik.ini")));
    }
};

void BM_LoadSymbolFile10000(benchmark::State &state) {
    application();
    BigFolder folder;
    QWidget window;
    tarvex::GridControl grid(&window);
    window.resize(800, 600);
    grid.widget()->setGeometry(0, 0, 800, 600);
    window.show();
    // The first paint loads the fonts; that belongs to no load.
    tarvex::LoadSymbolFile(grid.cells(), QStringLiteral("big.sym"));
    QCoreApplication::processEvents();
    for (auto _ : state) {
        tarvex::LoadSymbolFile(grid.cells(), QStringLiteral("big.sym"));
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(grid.rows());
    }
    if (grid.rows() != 10001)
        state.SkipWithError("the grid does not hold 10000 shares");
}
BENCHMARK(BM_LoadSymbolFile10000)->Unit(benchmark::kMillisecond);

void BM_MainWindowShownWith10000Shares(benchmark::State &state) {
    application();
    BigFolder folder;
    {
        tarvex::Heksi warmUp;
        warmUp.show();
        QCoreApplication::processEvents();
    }
    for (auto _ : state) {
        auto window = std::make_unique<tarvex::Heksi>();
        window->show();
        window->startUp(false);
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(window->grid().rows());
        state.PauseTiming();
        window.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_MainWindowShownWith10000Shares)->Unit(benchmark::kMillisecond);

}  // namespace
