// tarvex [--home DIR] [--help] [--version]
// tarvex [--home DIR] --download|--refresh [--symbols FILE]
// tarvex [--home DIR] --chart SYMBOL --out FILE [--size WxH]
// tarvex [--home DIR] --scan
// tarvex [--home DIR] --links SYMBOL | --intraday-page
// tarvex [--home DIR] --simulate FILE [--fast N] [--slow N]
// Opens the main window on the program folder (see program_folder.h), or runs
// one batch command without a window.
#include "cli/batch_market.h"
#include "cli/chart_batch.h"
#include "cli/command_line.h"
#include "cli/scan_batch.h"
#include "cli/simulate_batch.h"
#include "core/program_folder.h"
#include "files/program_folder_setup.h"
#include "gui/main_window/main_window.h"
#include "tarvex_version.h"

#include <QApplication>
#include <QIODevice>
#include <QTextStream>
#include <cstdio>
#include <cstdlib>

namespace {

using tarvex::CommandLine;

// The batch commands: each runs without a window and gives the exit status.
struct BatchCommand {
    const char *name;
    int (*run)(const CommandLine &line);
};
const BatchCommand kBatchCommands[] = {
    {"download",
     [](const CommandLine &l) { return tarvex::runDownloadCommand(l.symbols, stdout, stderr); }},
    {"refresh",
     [](const CommandLine &l) { return tarvex::runRefreshCommand(l.symbols, stdout, stderr); }},
    {"chart",
     [](const CommandLine &l) {
         QTextStream err(stderr, QIODevice::WriteOnly);
         return tarvex::runChartCommand({l.chartSymbol, l.out, l.size}, err);
     }},
    {"scan", [](const CommandLine &) { return tarvex::runScanCommand(stdout, stderr); }},
    {"links", [](const CommandLine &l) { return tarvex::runLinksCommand(l.linksSymbol, stdout, stderr); }},
    {"intraday-page", [](const CommandLine &) { return tarvex::runIntradayPageCommand(stdout, stderr); }},
    {"simulate",
     [](const CommandLine &l) {
         QTextStream out(stdout, QIODevice::WriteOnly), err(stderr, QIODevice::WriteOnly);
         return tarvex::runSimulateCommand({l.simulateFile, l.fastPeriod, l.slowPeriod}, out, err);
     }},
};

const BatchCommand *findBatchCommand(const QString &name) {
    for (const BatchCommand &command : kBatchCommands)
        if (name == QLatin1String(command.name))
            return &command;
    return nullptr;
}

// Without a display the windowing platform would abort with a terse message.
bool haveDisplay() {
    const char *platform = std::getenv("QT_QPA_PLATFORM");
    if (platform && *platform)
        return true;
    const char *x11 = std::getenv("DISPLAY");
    const char *wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

QStringList arguments(int argc, char **argv) {
    QStringList list;
    for (int i = 0; i < argc; ++i)
        list.append(QString::fromLocal8Bit(argv[i]));
    return list;
}

}  // namespace

int main(int argc, char **argv) {
    const CommandLine line = tarvex::parseCommandLine(arguments(argc, argv));
    if (!line.error.isEmpty()) {
        std::fprintf(stderr, "tarvex: %s\n%s", qPrintable(line.error), tarvex::usageText());
        return tarvex::kExitUsage;
    }
    if (line.help) {
        std::fputs(tarvex::usageText(), stdout);
        return 0;
    }
    if (line.version) {
        std::puts(TARVEX_VERSION_TEXT);
        return 0;
    }

    const bool batch = !line.command.isEmpty();
    if (batch) {
        // No window opens: the batch commands need no display.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
    } else if (!haveDisplay()) {
        std::fputs("tarvex: no display (neither DISPLAY nor WAYLAND_DISPLAY is set); "
                   "start it on a desktop or under xvfb-run\n",
                   stderr);
        return tarvex::kExitFailure;
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tarvex"));
    QApplication::setApplicationVersion(QStringLiteral(TARVEX_VERSION_TEXT));
    const tarvex::PreparedFolder prepared = tarvex::prepareProgramFolder(
        tarvex::chooseProgramFolder(line.home), tarvex::resourcesFolder());
    if (!prepared.ok) {
        std::fprintf(stderr, "tarvex: %s\n", qPrintable(prepared.error));
        return tarvex::kExitFailure;
    }
    if (batch)
        return findBatchCommand(line.command)->run(line);

    tarvex::Heksi window;
    window.show();
    window.startUp(prepared.firstStart);
    return app.exec();
}
