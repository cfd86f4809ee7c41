// The program's command line: which program folder, and whether to open the
// main window or run one batch command without a window.
#pragma once

#include "simulator/cross_system.h"

#include <QSize>
#include <QString>
#include <QStringList>
#include <cstdint>

namespace tarvex {

inline constexpr int kExitFailure = 1;
inline constexpr int kExitUsage = 2;

struct CommandLine {
    QString home;      // --home DIR; empty: the default program folder
    bool help = false;
    bool version = false;
    QString command;   // the batch command without its "--"; empty opens the window
    QString symbols;   // --symbols FILE, absolute
    QString chartSymbol;  // --chart SYMBOL
    QString out;          // --out FILE, absolute
    QSize size;           // --size WxH
    QString linksSymbol;  // --links SYMBOL
    QString simulateFile; // --simulate FILE: a price file in the program folder
    int16_t fastPeriod = kDefaultFastPeriod;  // --fast N
    int16_t slowPeriod = kDefaultSlowPeriod;  // --slow N
    QString error;        // a usage error; the rest is then not to be used
};

// The usage text printed by --help and after a usage error.
const char *usageText();

// Parses the arguments (the program's name first). Relative files are taken
// from the current folder, not the program folder.
CommandLine parseCommandLine(const QStringList &arguments);

}  // namespace tarvex
