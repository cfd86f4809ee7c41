// The intraday page: a small HTML page in the program folder that shows the
// quote service's intraday chart image of every share of the quote grid,
// three to a row. The browser shows it; the program itself fetches nothing.
#pragma once

#include "files/app_settings.h"
#include "files/file_routines.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace tarvex {

inline constexpr char kIntradayPageName[] = "techintra.htm";

// The shares of the grid's data rows 1 to rowCount - 1, taken from SymbolList
// and CompanyList; the first empty (or missing) symbol ends them.
QList<SymbolLine> intradayShares(int rowCount);

// The page's bytes: the heading lines, the table start, one row per full group
// of three shares (a cell for each share whose market has a chart image host),
// a row of short cells for the one or two shares left over, and the closing
// lines; every line ends in CR LF. Company names and symbols are escaped for
// HTML and the addresses, and letters outside ASCII are written as character
// references, so the page reads the same in any browser encoding.
QByteArray intradayPage(const QList<SymbolLine> &shares, const ServiceHosts &hosts);

// Writes the page as techintra.htm in the program folder (the old page is
// replaced only by a complete new one) and gives its path; empty, with the
// reason in `error`, when it could not be written.
QString writeIntradayPage(const QList<SymbolLine> &shares, const ServiceHosts &hosts, QString &error);

}  // namespace tarvex
