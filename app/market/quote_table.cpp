#include "market/quote_table.h"

#include "core/cell_table.h"
#include "core/program_folder.h"
#include "core/share_lists.h"
#include "files/file_routines.h"
#include "files/text_file.h"
#include "platform/busy_pointer.h"
#include "platform/event_pump.h"
#include "platform/message.h"

#include <QColor>

namespace tarvex {

namespace {
// Widths in twips; 0 keeps the grid's default width.
constexpr int kColumnWidths[kQuoteColumns] = {0, 2455, 700, 800, 950, 700, 700, 0, 0};
const QColor kFallingSymbol(192, 0, 0);
}  // namespace

QString quoteGridHeading() {
    return QStringLiteral("Symbol\tCompany\tChange\tLast\tBid\tAsk\tHigh\tLow\tVolume");
}

int quoteColumnWidth(int col) {
    return col >= 0 && col < kQuoteColumns ? kColumnWidths[col] : 0;
}

QStringList gridSymbols(const CellTable &quotes) {
    QStringList symbols;
    for (int row = 1; row < quotes.rows(); ++row)
        symbols.append(quotes.textMatrix(row, 0));
    return symbols;
}

void captureQuoteLists(CellTable &quotes) {
    // Built aside and swapped in at the end, so that a handler run while events
    // are processed never sees half a list.
    QStringList symbols;
    QStringList companies;
    EventPump pump;
    for (int row = 1; row < quotes.rows(); ++row) {
        symbols.append(quotes.textMatrix(row, 0));
        companies.append(quotes.textMatrix(row, 1));
        pump.step();
    }
    SymbolList = symbols;
    CompanyList = companies;
}

void showShares(CellTable &quotes, const QList<SymbolLine> &shares) {
    quotes.clear();
    quotes.setRows(0);
    quotes.setNotifying(false);
    quotes.setCols(kQuoteColumns);
    quotes.addItem(quoteGridHeading());
    for (const SymbolLine &share : shares) {
        // Blanks around a symbol are no part of it, and a TAB inside a field
        // would split it into the next column.
        const QString symbol = share.symbol.trimmed();
        if (symbol.isEmpty())
            continue;
        LastParsedSymbol = symbol;
        QString company = share.company;
        company.replace(QLatin1Char('\t'), QLatin1Char(' '));
        quotes.addItem(symbol + QLatin1Char('\t') + company);
    }
    quotes.setFixedRows(1);
    quotes.sort(0, GridSort::StringAscending);
    captureQuoteLists(quotes);
    quotes.setNotifying(true);
}

void LoadSymbolFile(CellTable &quotes, const QString &path) {
    if (path == QLatin1String(".sym"))
        return;
    static bool loading = false;
    if (loading)
        return;
    loading = true;
    BusyPointer busy;

    QStringList lines;
    TextFileError error;
    const QString file = path.isEmpty() ? QString() : inFolderUnlessPath(path);
    const bool read = !file.isEmpty() && readTextLines(file, kMaxFileLines, lines, error);
    QList<SymbolLine> shares;
    shares.reserve(lines.size());
    for (const QString &line : lines)
        shares.append(parseSymbolLine(line));
    showShares(quotes, shares);
    loading = false;

    // An empty setting names no file: the grid keeps just its heading.
    if (!read && !file.isEmpty())
        reportFileError("LoadSymbolFile", error, file);
}

void findrow(CellTable &quotes, const QString &symbol, const QString &change, const QString &bid,
             const QString &ask, const QString &high, const QString &low, const QString &last,
             const QString &volume) {
    if (FindSymbolIndex(symbol) == 0)
        return;
    // The captured lists keep the order of the last fill; the share's row is
    // wherever sorting has put its symbol cell.
    const int row = quotes.findRowOfKey(symbol);
    if (row == 0)
        return;
    quotes.setCurrentCell(row, 0);
    quotes.setTextMatrix(row, 2, change);
    quotes.setTextMatrix(row, 3, last);
    quotes.setTextMatrix(row, 4, bid);
    quotes.setTextMatrix(row, 5, ask);
    quotes.setTextMatrix(row, 6, high);
    quotes.setTextMatrix(row, 7, low);
    quotes.setTextMatrix(row, 8, volume);
    if (change.startsWith(QLatin1Char('-')))
        quotes.setForeColor(row, 0, kFallingSymbol);
}

}  // namespace tarvex
