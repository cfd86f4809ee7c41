#include "main/quote_grid.h"

#include "main/busy_pointer.h"
#include "main/event_pump.h"
#include "main/message.h"
#include "main/program_folder.h"
#include "main/quote_lists.h"
#include "settings/file_routines.h"
#include "settings/grid_control.h"
#include "settings/text_file.h"

#include <QColor>

namespace tarvex {

namespace {
constexpr int kQuoteColumns = 9;
// Widths in twips; 0 keeps the grid's default width.
constexpr int kColumnWidths[kQuoteColumns] = {0, 2455, 700, 800, 950, 700, 700, 0, 0};
const QColor kFallingSymbol(192, 0, 0);
}  // namespace

QString quoteGridHeading() {
    return QStringLiteral("Symbol\tCompany\tChange\tLast\tBid\tAsk\tHigh\tLow\tVolume");
}

void setQuoteGridWidths(GridControl &grid) {
    for (int col = 0; col < kQuoteColumns; ++col)
        if (kColumnWidths[col] > 0)
            grid.setColWidth(col, kColumnWidths[col]);
}

QStringList gridSymbols(const GridControl &grid) {
    QStringList symbols;
    for (int row = 1; row < grid.rows(); ++row)
        symbols.append(grid.textMatrix(row, 0));
    return symbols;
}

void captureQuoteLists(GridControl &grid) {
    // Built aside and swapped in at the end, so that a handler run while events
    // are processed never sees half a list.
    QStringList symbols;
    QStringList companies;
    EventPump pump;
    for (int row = 1; row < grid.rows(); ++row) {
        symbols.append(grid.textMatrix(row, 0));
        companies.append(grid.textMatrix(row, 1));
        pump.step();
    }
    SymbolList = symbols;
    CompanyList = companies;
}

void LoadSymbolFile(GridControl &grid, const QString &path) {
    if (path == QLatin1String(".sym"))
        return;
    static bool loading = false;
    if (loading)
        return;
    loading = true;
    BusyPointer busy;

    grid.clear();
    grid.setRows(0);
    grid.setRedraw(false);
    grid.setCols(kQuoteColumns);
    grid.addItem(quoteGridHeading());

    QStringList lines;
    TextFileError error;
    const QString file = path.isEmpty() ? QString() : inFolderUnlessPath(path);
    const bool read = !file.isEmpty() && readTextLines(file, kMaxFileLines, lines, error);
    for (const QString &line : lines) {
        const SymbolLine entry = parseSymbolLine(line);
        if (entry.symbol.trimmed().isEmpty())
            continue;
        LastParsedSymbol = entry.symbol;
        grid.addItem(entry.symbol + QLatin1Char('\t') + entry.company);
    }

    grid.setFixedRows(1);
    grid.setCol(0);
    grid.sort(GridSort::StringAscending);
    setQuoteGridWidths(grid);
    captureQuoteLists(grid);
    grid.setRedraw(true);
    loading = false;

    // An empty setting names no file: the grid keeps just its heading.
    if (!read && !file.isEmpty())
        reportFileError("LoadSymbolFile", error, file);
}

void findrow(GridControl &grid, const QString &symbol, const QString &change, const QString &bid,
             const QString &ask, const QString &high, const QString &low, const QString &last,
             const QString &volume) {
    int row = FindSymbolIndex(symbol);
    if (row == 0)
        return;
    // The captured lists keep the order of the last fill; once the rows have been
    // sorted differently, the share's row is found by its symbol cell.
    if (grid.textMatrix(row, 0) != symbol) {
        row = 0;
        for (int candidate = 1; candidate < grid.rows() && row == 0; ++candidate)
            if (grid.textMatrix(candidate, 0) == symbol)
                row = candidate;
        if (row == 0)
            return;
    }
    grid.setRow(row);
    grid.setCol(0);
    grid.setTextMatrix(row, 2, change);
    grid.setTextMatrix(row, 3, last);
    grid.setTextMatrix(row, 4, bid);
    grid.setTextMatrix(row, 5, ask);
    grid.setTextMatrix(row, 6, high);
    grid.setTextMatrix(row, 7, low);
    grid.setTextMatrix(row, 8, volume);
    if (change.startsWith(QLatin1Char('-')))
        grid.setCellForeColor(kFallingSymbol);
}

}  // namespace tarvex
