// tarvex [--home DIR] [--help] [--version]
// Opens the main window on the program folder (see program_folder.h).
#include "main/heksi.h"
#include "main/program_folder.h"

#include <QApplication>
#include <QString>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;

const char kUsage[] =
    "usage: tarvex [--home DIR] [--help] [--version]\n"
    "\n"
    "  --home DIR   use DIR as the program folder (default: $TARVEX_HOME,\n"
    "               else $XDG_DATA_HOME/Tarvex, else ~/.local/share/Tarvex)\n"
    "  --help       show this text\n"
    "  --version    show the program's version\n";

struct Options {
    QString home;
    bool help = false;
    bool version = false;
    QString error;
};

Options parse(int argc, char **argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const char *arg = argv[i];
        if (std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "-h") == 0) {
            options.help = true;
        } else if (std::strcmp(arg, "--version") == 0) {
            options.version = true;
        } else if (std::strcmp(arg, "--home") == 0) {
            if (i + 1 >= argc || argv[i + 1][0] == '\0') {
                options.error = QStringLiteral("--home needs a folder");
                return options;
            }
            options.home = QString::fromLocal8Bit(argv[++i]);
        } else if (std::strncmp(arg, "--home=", 7) == 0 && arg[7] != '\0') {
            options.home = QString::fromLocal8Bit(arg + 7);
        } else {
            options.error = QStringLiteral("unknown argument: ") + QString::fromLocal8Bit(arg);
            return options;
        }
    }
    return options;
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

    tarvex::Heksi window;
    window.show();
    window.startUp(prepared.firstStart);
    return app.exec();
}
