// Any chart-protocol quote answer: no crash, and a usable answer gives the
// eleven fields of a quote line under the asked symbol.
#include "app_fuzz_support.h"
#include "market/quote_service_chart.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    fuzzapp::startApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const tarvex::ChartQuote quote =
        tarvex::parseChartQuote(fuzzapp::text(data, size), QStringLiteral("AAPL"));
    if (quote.ok && (quote.fields.size() != 11 || quote.fields.at(0) != QLatin1String("AAPL")))
        std::abort();
    return 0;
}
