// The market data commands of the command line, running the same code as the
// buttons of the main window without showing a window:
//   --download  the history of every share, one line each, then a summary
//   --refresh   one quote refresh, then the grid rows TAB-separated, heading first
//   --links SYMBOL   the pop-up list's web pages of a share: item TAB address
//   --intraday-page  writes the intraday page of the shares, then its path
// The shares are those of the symbol file given, else of the default symbol
// file. The program folder must be prepared and current.
#pragma once

#include <QString>
#include <cstdio>

namespace tarvex {

// Exit status: 0 when every share went through, 1 when something failed.
int runDownloadCommand(const QString &symbolFile, std::FILE *out, std::FILE *err);
int runRefreshCommand(const QString &symbolFile, std::FILE *out, std::FILE *err);
int runLinksCommand(const QString &symbol, std::FILE *out, std::FILE *err);
int runIntradayPageCommand(std::FILE *out, std::FILE *err);

}  // namespace tarvex
