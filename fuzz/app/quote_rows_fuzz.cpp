// Any classic quote answer written into the quote table: no crash, no row
// added to a filled table, the heading row untouched, and no cell showing a
// value out of range ("inf", "nan") or a field longer than a number.
#include "app_fuzz_support.h"
#include "core/cell_table.h"
#include "market/quote_refresh.h"
#include "market/quote_table.h"
#include "platform/http_client.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    fuzzapp::startApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    static tarvex::HttpClient *client = new tarvex::HttpClient;
    tarvex::CellTable quotes;
    quotes.setCols(tarvex::kQuoteColumns);
    quotes.addItem(tarvex::quoteGridHeading());
    for (const char *row : {"AAPL\tApple", "SAP.DE\tSAP", "AIR.PA\tAirbus", "NOK1V.HE\tNokia"})
        quotes.addItem(QString::fromLatin1(row));
    quotes.setFixedRows(1);
    tarvex::captureQuoteLists(quotes);

    tarvex::QuoteRefresh refresh(quotes, *client);
    const QStringList lines = fuzzapp::text(data, size).split(QLatin1Char('\n'));
    for (const QString &line : lines)
        refresh.updyahoo2(line);
    if (quotes.rows() != 5 || quotes.textMatrix(0, 0) != QLatin1String("Symbol"))
        std::abort();
    fuzzapp::checkQuoteCells(quotes);
    return 0;
}
