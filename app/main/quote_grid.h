// The quote grid's contents: its heading and column widths, loading a symbol
// file into it, capturing its shares into SymbolList and CompanyList, and
// writing one share's quote into its row.
#pragma once

#include <QString>
#include <QStringList>

namespace tarvex {

class GridControl;

// The nine headings joined by TAB.
QString quoteGridHeading();

// Sets the nine columns' widths.
void setQuoteGridWidths(GridControl &grid);

// The symbols of the data rows (column 0), in grid order.
QStringList gridSymbols(const GridControl &grid);

// Rebuilds SymbolList and CompanyList from columns 0 and 1 of the data rows.
void captureQuoteLists(GridControl &grid);

// Fills the grid from a symbol file: the heading row, then one row per line with
// a symbol (at most 10000 lines), sorted by symbol; then captures the lists. A
// name without "/" is a file in the program folder. ".sym" (a cancelled file
// dialog) changes nothing; a file that cannot be read leaves the heading alone
// and is reported. A call made while a load is running is ignored.
void LoadSymbolFile(GridControl &grid, const QString &path);

// Writes one share's quote into its row: change, last, bid, ask, high, low and
// volume into columns 2 to 8; a falling share's symbol turns dark red. A symbol
// that is not among the captured shares changes nothing.
void findrow(GridControl &grid, const QString &symbol, const QString &change, const QString &bid,
             const QString &ask, const QString &high, const QString &low, const QString &last,
             const QString &volume);

}  // namespace tarvex
