// Any chart-protocol quote answer: no crash, a usable answer gives the eleven
// fields of a quote line under the asked symbol, and written into the quote
// table it shows no value out of range ("inf", "nan").
#include "app_fuzz_support.h"
#include "core/cell_table.h"
#include "market/quote_refresh.h"
#include "market/quote_service_chart.h"
#include "market/quote_table.h"
#include "platform/http_client.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    fuzzapp::startApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const tarvex::ChartQuote quote =
        tarvex::parseChartQuote(fuzzapp::text(data, size), QStringLiteral("AAPL"));
    if (quote.ok && (quote.fields.size() != 11 || quote.fields.at(0) != QLatin1String("AAPL")))
        std::abort();
    if (!quote.ok)
        return 0;
    static tarvex::HttpClient *client = new tarvex::HttpClient;
    tarvex::CellTable quotes;
    quotes.setCols(tarvex::kQuoteColumns);
    quotes.addItem(tarvex::quoteGridHeading());
    quotes.addItem(QStringLiteral("AAPL\tApple"));
    quotes.setFixedRows(1);
    tarvex::captureQuoteLists(quotes);
    tarvex::QuoteRefresh refresh(quotes, *client);
    refresh.applyQuoteFields(quote.fields);
    fuzzapp::checkQuoteCells(quotes);
    return 0;
}
