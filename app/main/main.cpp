// tarvex [--home DIR] [--help] [--version]
// tarvex [--home DIR] --download|--refresh [--symbols FILE]
// tarvex [--home DIR] --chart SYMBOL --out FILE [--size WxH]
// Opens the main window on the program folder (see program_folder.h), or runs
// one batch command without a window.
#include "chart/chart_batch.h"
#include "main/batch_market.h"
#include "main/heksi.h"
#include "main/program_folder.h"

#include <QApplication>
#include <QFileInfo>
#include <QString>
#include <QTextStream>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// The status for a failure at run time. Bad arguments exit with kExitUsage, and a batch command's
// own status is passed through unchanged.
constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;

const char kUsage[] =
    "usage: tarvex [--home DIR] [--help] [--version]\n"
    "       tarvex [--home DIR] --download [--symbols FILE]\n"
    "       tarvex [--home DIR] --refresh [--symbols FILE]\n"
    "       tarvex [--home DIR] --chart SYMBOL --out FILE [--size WxH]\n"
    "\n"
    "  --home DIR   use DIR as the program folder (default: $TARVEX_HOME,\n"
    "               else $XDG_DATA_HOME/Tarvex, else ~/.local/share/Tarvex)\n"
    "  --help       show this text\n"
    "  --version    show the program's version\n"
    "  --download   download the price history of every share, one line each\n"
    "  --refresh    refresh the quotes once and print the grid rows\n"
    "  --symbols FILE  the shares of this symbol file instead of the default one\n"
    "  --chart SYMBOL  draw the share's chart as the chart window shows it\n"
    "  --out FILE   the picture file of --chart, .png or .bmp\n"
    "  --size WxH   the picture's size in pixels (default: the chart window's)\n";

// What parse found. A non-empty error means parsing stopped at the first bad argument, and the
// fields after it are left unset.
struct Options {
    QString home;
    bool help = false;
    bool version = false;
    QString command;   // the batch command, without its "--"; empty opens the window
    QString symbols;   // --symbols FILE
    QString chartSymbol;  // --chart SYMBOL
    QString out;          // --out FILE
    QSize size;           // --size WxH
    QString error;
};

// The batch commands: each runs without a window and gives the exit status.
struct BatchCommand {
    const char *name;
    // Gets all the options, though each command reads only its own, and returns the process exit
    // status.
    int (*run)(const Options &options);
};
// Each name is also an option with "--" before it, because parse accepts "--" plus any name listed
// here. "chart" takes a symbol, so parse matches it in a branch of its own; it is listed so that
// main can run it like the others.
const BatchCommand kBatchCommands[] = {
    {"download",
     [](const Options &o) { return tarvex::runDownloadCommand(o.symbols, stdout, stderr); }},
    {"refresh",
     [](const Options &o) { return tarvex::runRefreshCommand(o.symbols, stdout, stderr); }},
    {"chart",
     [](const Options &o) {
         // runChartCommand writes its messages to a text stream, so stderr is wrapped in one for
         // the call.
         QTextStream err(stderr, QIODevice::WriteOnly);
         return tarvex::runChartCommand({o.chartSymbol, o.out, o.size}, err);
     }},
};

// Returns nullptr for a name not in the table; both parse and main rely on that lookup.
const BatchCommand *findBatchCommand(const QString &name) {
    for (const BatchCommand &command : kBatchCommands)
        if (name == QLatin1String(command.name))
            return &command;
    return nullptr;
}

// Reads the arguments once, left to right, in any order. An option with a value consumes the next
// argument. Rules that tie options together, such as --chart needing --out, are checked in main
// and not here. "--home=/x" is the same as "--home /x".
Options parse(int argc, char **argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const char *arg = argv[i];
        if (std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "-h") == 0) {
            options.help = true;
        } else if (std::strcmp(arg, "--version") == 0) {
            options.version = true;
        } else if (std::strcmp(arg, "--home") == 0) {
            // A missing or empty value is an error. Otherwise "--home" at the end would leave the
            // home unset without a word.
            if (i + 1 >= argc || argv[i + 1][0] == '\0') {
                options.error = QStringLiteral("--home needs a folder");
                return options;
            }
            options.home = QString::fromLocal8Bit(argv[++i]);
        } else if (std::strncmp(arg, "--home=", 7) == 0 && arg[7] != '\0') {
            options.home = QString::fromLocal8Bit(arg + 7);
        } else if (std::strcmp(arg, "--symbols") == 0) {
            if (i + 1 >= argc || argv[i + 1][0] == '\0') {
                options.error = QStringLiteral("--symbols needs a file");
                return options;
            }
            // Relative to where the command was given, not to the program folder.
            options.symbols = QFileInfo(QString::fromLocal8Bit(argv[++i])).absoluteFilePath();
        } else if (std::strcmp(arg, "--chart") == 0) {
            if (i + 1 >= argc || argv[i + 1][0] == '\0') {
                options.error = QStringLiteral("--chart needs a symbol");
                return options;
            }
            // --chart counts as a command, so "--download --chart X" is rejected just like two
            // batch commands.
            if (!options.command.isEmpty()) {
                options.error = QStringLiteral("give one command at a time");
                return options;
            }
            options.command = QStringLiteral("chart");
            options.chartSymbol = QString::fromLocal8Bit(argv[++i]);
        } else if (std::strcmp(arg, "--out") == 0) {
            const char *format = nullptr;
            // Only the file's extension is checked here; the format found is not kept.
            if (i + 1 >= argc || !tarvex::chartImageFormat(QString::fromLocal8Bit(argv[i + 1]), format)) {
                options.error = QStringLiteral("--out needs a file ending in .png or .bmp");
                return options;
            }
            // Relative to where the command was given, not to the program folder.
            options.out = QFileInfo(QString::fromLocal8Bit(argv[++i])).absoluteFilePath();
        } else if (std::strcmp(arg, "--size") == 0) {
            // parseChartSize writes straight into options.size, and ++i below skips the value it
            // consumed.
            if (i + 1 >= argc || !tarvex::parseChartSize(QString::fromLocal8Bit(argv[i + 1]), options.size)) {
                options.error = QStringLiteral("--size needs WxH, each from %1 to %2 pixels")
                                    .arg(tarvex::kMinChartSize)
                                    .arg(tarvex::kMaxChartSize);
                return options;
            }
            ++i;
        } else if (std::strncmp(arg, "--", 2) == 0 && findBatchCommand(QString::fromLocal8Bit(arg + 2))) {
            if (!options.command.isEmpty()) {
                options.error = QStringLiteral("give one command at a time");
                return options;
            }
            options.command = QString::fromLocal8Bit(arg + 2);
        } else {
            options.error = QStringLiteral("unknown argument: ") + QString::fromLocal8Bit(arg);
            return options;
        }
    }
    return options;
}

// Without a display the windowing platform would abort with a terse message.
bool haveDisplay() {
    // Any platform given explicitly, offscreen for instance, is left to Qt to judge, and no
    // display variable is required.
    const char *platform = std::getenv("QT_QPA_PLATFORM");
    if (platform && *platform)
        return true;
    const char *x11 = std::getenv("DISPLAY");
    const char *wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

}  // namespace

int main(int argc, char **argv) {
    const Options options = parse(argc, argv);
    if (!options.error.isEmpty()) {
        std::fprintf(stderr, "tarvex: %s\n%s", qPrintable(options.error), kUsage);
        return kExitUsage;
    }
    if (options.help) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (options.version) {
        std::puts(TARVEX_VERSION_TEXT);
        return 0;
    }
    // --symbols alone would be ignored when the window opens, so it is refused rather than
    // dropped.
    if (!options.symbols.isEmpty() && options.command.isEmpty()) {
        std::fprintf(stderr, "tarvex: --symbols goes with --download or --refresh\n%s", kUsage);
        return kExitUsage;
    }
    // Both sides of the != must agree. "--chart X" without --out gives true != false, and "--out
    // f.png" without --chart gives false != true; either is a usage error. "--size" also needs
    // --out, and so needs --chart as well.
    if ((options.command == QLatin1String("chart")) != !options.out.isEmpty() ||
        (options.size.isValid() && options.out.isEmpty())) {
        std::fprintf(stderr, "tarvex: --chart goes with --out (and --size)\n%s", kUsage);
        return kExitUsage;
    }
    if (!options.command.isEmpty()) {
        // No window opens: the batch commands need no display.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        QApplication app(argc, argv);
        QApplication::setApplicationName(QStringLiteral("Tarvex"));
        QApplication::setApplicationVersion(QStringLiteral(TARVEX_VERSION_TEXT));
        // Batch commands prepare the same folder as the window does, so a first run in batch mode
        // also creates and seeds it.
        const tarvex::PreparedFolder prepared = tarvex::prepareProgramFolder(
            tarvex::chooseProgramFolder(options.home), tarvex::resourcesFolder());
        if (!prepared.ok) {
            std::fprintf(stderr, "tarvex: %s\n", qPrintable(prepared.error));
            return kExitFailure;
        }
        // command is set only for a name found in kBatchCommands, so this lookup cannot return
        // nullptr.
        return findBatchCommand(options.command)->run(options);
    }
    // Checked before QApplication is built, because building it without a display would abort.
    if (!haveDisplay()) {
        std::fputs("tarvex: no display (neither DISPLAY nor WAYLAND_DISPLAY is set); "
                   "start it on a desktop or under xvfb-run\n",
                   stderr);
        return kExitFailure;
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tarvex"));
    QApplication::setApplicationVersion(QStringLiteral(TARVEX_VERSION_TEXT));

    const QString folder = tarvex::chooseProgramFolder(options.home);
    const tarvex::PreparedFolder prepared =
        tarvex::prepareProgramFolder(folder, tarvex::resourcesFolder());
    if (!prepared.ok) {
        std::fprintf(stderr, "tarvex: %s\n", qPrintable(prepared.error));
        return kExitFailure;
    }

    // The window is shown first and then started up, with whether the folder had no settings file
    // yet. app.exec runs the event loop and returns its exit code.
    tarvex::Heksi window;
    window.show();
    window.startUp(prepared.firstStart);
    return app.exec();
}
