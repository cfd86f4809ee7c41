// The quote table: the cells the quote grid shows — its heading, loading a
// symbol file into it, capturing its shares into SymbolList and CompanyList,
// and writing one share's quote into its row. The quote refresh and the batch
// commands work on it without any widget.
#pragma once

#include "files/file_routines.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace tarvex {

class CellTable;

inline constexpr int kQuoteColumns = 9;

// The nine headings joined by TAB.
QString quoteGridHeading();

// The quote grid's column widths in twips; 0 keeps the view's default width.
int quoteColumnWidth(int col);

// The symbols of the data rows (column 0), in grid order.
QStringList gridSymbols(const CellTable &quotes);

// Rebuilds SymbolList and CompanyList from columns 0 and 1 of the data rows.
void captureQuoteLists(CellTable &quotes);

// Fills the grid with the shares: the heading row, then one row of symbol and
// company name per share with a symbol (each becomes LastParsedSymbol in
// turn), sorted by symbol; then captures the lists. Views are told once, at
// the end.
void showShares(CellTable &quotes, const QList<SymbolLine> &shares);

// Fills the grid from a symbol file: the heading row, then one row per line with
// a symbol (at most 10000 lines), sorted by symbol; then captures the lists. A
// name without "/" is a file in the program folder. ".sym" (a cancelled file
// dialog) changes nothing; a file that cannot be read leaves the heading alone
// and is reported. A call made while a load is running is ignored.
void LoadSymbolFile(CellTable &quotes, const QString &path);

// Writes one share's quote into its row: change, last, bid, ask, high, low and
// volume into columns 2 to 8; a falling share's symbol turns dark red. A symbol
// that is not among the captured shares changes nothing.
void findrow(CellTable &quotes, const QString &symbol, const QString &change, const QString &bid,
             const QString &ask, const QString &high, const QString &low, const QString &last,
             const QString &volume);

}  // namespace tarvex
