// Any chart-protocol history answer turned into price-file text: no crash,
// and a usable answer gives exactly one line per day it counts.
#include "app_fuzz_support.h"
#include "market/quote_service_chart.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    fuzzapp::startApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const tarvex::ChartHistory history = tarvex::parseChartHistory(fuzzapp::text(data, size));
    if (history.ok) {
        const int lines = static_cast<int>(history.file.text.count('\n'));
        // The heading line, then one line per day.
        if (history.file.days > 0 && lines != history.file.days + 1)
            std::abort();
        if (history.file.days < 0 || history.file.skipped < 0)
            std::abort();
    }
    return 0;
}
