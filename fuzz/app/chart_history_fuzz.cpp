// Any chart-protocol history answer turned into price-file text: no crash,
// and a usable answer gives one line per day it counts, oldest first, every
// day one the file can hold (a time stamp of +-1e300 or before 1961 is left
// out) and every number a checked one.
#include "app_fuzz_support.h"
#include "market/quote_service_chart.h"
#include "price_lines_check.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    fuzzapp::startApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const tarvex::ChartHistory history = tarvex::parseChartHistory(fuzzapp::text(data, size));
    if (history.file.skipped < 0)
        std::abort();
    if (history.ok)
        fuzzapp::checkPriceLines(history.file.text, history.file.days);
    return 0;
}
