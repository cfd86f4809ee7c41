/*
 * Turns the program's arguments into a CommandLine, filling its error with the first problem found
 * instead of acting on it. parseCommandLine registers every option with QCommandLineParser and
 * rejects stray arguments and repeated options. It then reads the general options and the
 * commands, allowing at most one command. Last it checks the values and that each dependent option
 * goes with its command. The order matters: the period and pairing checks look at line.command, so
 * they run only after every command option has been read.
 */
#include "cli/command_line.h"

#include "cli/chart_batch.h"
#include "simulator/simulator_input.h"

#include <QCommandLineParser>
#include <QFileInfo>

namespace tarvex {

namespace {

const char kUsage[] =
    "usage: tarvex [--home DIR] [--help] [--version]\n"
    "       tarvex [--home DIR] --download [--symbols FILE]\n"
    "       tarvex [--home DIR] --refresh [--symbols FILE]\n"
    "       tarvex [--home DIR] --chart SYMBOL --out FILE [--size WxH]\n"
    "       tarvex [--home DIR] --scan\n"
    "       tarvex [--home DIR] --links SYMBOL\n"
    "       tarvex [--home DIR] --intraday-page\n"
    "       tarvex [--home DIR] --simulate FILE [--fast N] [--slow N]\n"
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
    "  --size WxH   the picture's size in pixels (default: the chart window's)\n"
    "  --scan       scan the default symbol file's shares for signals, one line each\n"
    "  --links SYMBOL  print the share's web pages: item, TAB, address\n"
    "  --intraday-page  write the intraday page of the default symbol file's\n"
    "               shares in the program folder and print its path\n"
    "  --simulate FILE  back-test the moving-average crossover system on the\n"
    "               price file FILE of the program folder; writes TRADERPT.TXT\n"
    "               there and prints its path\n"
    "  --fast N     period of the short average, 1 to 3500 (default 10)\n"
    "  --slow N     period of the long average, 1 to 3500 (default 20)\n";

// The batch commands that take no value; --chart and --links take a symbol.
const char *const kPlainCommands[] = {"download", "refresh", "scan", "intraday-page"};

QString absolute(const QString &file) { return QFileInfo(file).absoluteFilePath(); }

}  // namespace

const char *usageText() { return kUsage; }

CommandLine parseCommandLine(const QStringList &arguments) {
    CommandLine line;
    QCommandLineParser parser;
    // A single dash also starts a long option, so "-version" works like "--version" and "-home
    // DIR" like "--home DIR".
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    // "h" is a name of help so that "-h" still asks for help when single-dash words are read as
    // long options.
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringLiteral("version"));
    const QCommandLineOption home(QStringLiteral("home"), QString(), QStringLiteral("DIR"));
    const QCommandLineOption symbols(QStringLiteral("symbols"), QString(), QStringLiteral("FILE"));
    const QCommandLineOption chart(QStringLiteral("chart"), QString(), QStringLiteral("SYMBOL"));
    const QCommandLineOption out(QStringLiteral("out"), QString(), QStringLiteral("FILE"));
    const QCommandLineOption size(QStringLiteral("size"), QString(), QStringLiteral("WxH"));
    const QCommandLineOption links(QStringLiteral("links"), QString(), QStringLiteral("SYMBOL"));
    const QCommandLineOption simulate(QStringLiteral("simulate"), QString(), QStringLiteral("FILE"));
    const QCommandLineOption fast(QStringLiteral("fast"), QString(), QStringLiteral("N"));
    const QCommandLineOption slow(QStringLiteral("slow"), QString(), QStringLiteral("N"));
    parser.addOptions({help, version, home, symbols, chart, out, size, links, simulate, fast, slow});
    // These options take no value; the name of the one that is set becomes the command.
    QList<QCommandLineOption> plain;
    for (const char *name : kPlainCommands)
        plain.append(QCommandLineOption(QLatin1String(name)));
    parser.addOptions(plain);

    // parse fails on an unknown option or an option missing its value, and errorText says which.
    if (!parser.parse(arguments)) {
        line.error = parser.errorText();
        return line;
    }
    if (!parser.positionalArguments().isEmpty()) {
        line.error = QStringLiteral("unknown argument: ") + parser.positionalArguments().first();
        return line;
    }
    // An option given twice is a mistake, not a choice of the last one.
    for (const QString &name : parser.optionNames())
        if (parser.optionNames().count(name) > 1 && name != QLatin1String("h")) {
            // optionNames lists names as typed, so "--size 10x10 --size 20x20" is reported as
            // size. "h" is let through, so a repeated -h only asks for help.
            line.error = QStringLiteral("--%1 is given more than once").arg(name);
            return line;
        }

    line.help = parser.isSet(help);
    line.version = parser.isSet(version);
    // An empty --home, such as --home "", is an error. Otherwise the folder is kept as typed,
    // while --symbols is made absolute right away.
    if (parser.isSet(home)) {
        line.home = parser.value(home);
        if (line.home.isEmpty()) {
            line.error = QStringLiteral("--home needs a folder");
            return line;
        }
    }
    if (parser.isSet(symbols)) {
        if (parser.value(symbols).isEmpty()) {
            line.error = QStringLiteral("--symbols needs a file");
            return line;
        }
        line.symbols = absolute(parser.value(symbols));
    }

    // Each command found raises the count and overwrites line.command. With two commands,
    // line.command holds the one read last, but the count stops the parse below.
    int commands = 0;
    for (const QCommandLineOption &command : plain)
        if (parser.isSet(command)) {
            line.command = command.names().first();
            ++commands;
        }
    if (parser.isSet(chart)) {
        line.chartSymbol = parser.value(chart);
        if (line.chartSymbol.isEmpty()) {
            line.error = QStringLiteral("--chart needs a symbol");
            return line;
        }
        line.command = QStringLiteral("chart");
        ++commands;
    }
    if (parser.isSet(links)) {
        line.linksSymbol = parser.value(links);
        if (line.linksSymbol.isEmpty()) {
            line.error = QStringLiteral("--links needs a symbol");
            return line;
        }
        line.command = QStringLiteral("links");
        ++commands;
    }
    if (parser.isSet(simulate)) {
        line.simulateFile = parser.value(simulate);
        if (line.simulateFile.isEmpty()) {
            line.error = QStringLiteral("--simulate needs a price file");
            return line;
        }
        // A bare name is a file of the program folder; a path is taken from here.
        if (line.simulateFile.contains(QLatin1Char('/')))
            line.simulateFile = absolute(line.simulateFile);
        line.command = QStringLiteral("simulate");
        ++commands;
    }
    if (commands > 1) {
        line.error = QStringLiteral("give one command at a time");
        return line;
    }
    // --out is checked for .png or .bmp here even without --chart; the pairing check at the end
    // then rejects it.
    if (parser.isSet(out)) {
        const char *format = nullptr;
        if (!chartImageFormat(parser.value(out), format)) {
            line.error = QStringLiteral("--out needs a file ending in .png or .bmp");
            return line;
        }
        line.out = absolute(parser.value(out));
    }
    // line.size stays invalid unless --size parses, and the final check relies on that.
    if (parser.isSet(size) && !parseChartSize(parser.value(size), line.size)) {
        line.error = QStringLiteral("--size needs WxH, each from %1 to %2 pixels")
                         .arg(kMinChartSize)
                         .arg(kMaxChartSize);
        return line;
    }

    // --fast and --slow share one loop. Each must come with --simulate and parse as a period; only
    // then does it replace the value already in line.
    const std::pair<const QCommandLineOption *, int16_t *> periods[] = {{&fast, &line.fastPeriod},
                                                                         {&slow, &line.slowPeriod}};
    for (const auto &[option, period] : periods) {
        if (!parser.isSet(*option))
            continue;
        const QString name = option->names().first();
        if (line.command != QLatin1String("simulate")) {
            line.error = QStringLiteral("--%1 goes with --simulate").arg(name);
            return line;
        }
        const auto value = parseSimulatorPeriod(parser.value(*option));
        if (!value) {
            line.error = QStringLiteral("--%1 needs a whole number from %2 to %3")
                             .arg(name)
                             .arg(kMinSimulatorPeriod)
                             .arg(kMaxSimulatorPeriod);
            return line;
        }
        *period = *value;
    }

    // Example: "--scan --symbols a.txt" fails, since only the download and refresh commands read a
    // symbol file.
    if (!line.symbols.isEmpty() && line.command != QLatin1String("download") &&
        line.command != QLatin1String("refresh")) {
        line.error = QStringLiteral("--symbols goes with --download or --refresh");
        return line;
    }
    // The first test is true when exactly one of "the command is chart" and "--out is given"
    // holds, that is, --chart without --out or --out with another command. The second test catches
    // --size without --out. So "--chart ABC --size 800x600" fails, while "--chart ABC --out a.png"
    // passes.
    if ((line.command == QLatin1String("chart")) != !line.out.isEmpty() ||
        (line.size.isValid() && line.out.isEmpty())) {
        line.error = QStringLiteral("--chart goes with --out (and --size)");
        return line;
    }
    return line;
}

}  // namespace tarvex
