// Any classic history answer and its conversion to price-file text: no crash,
// one line per converted day after the heading, oldest first and one per day,
// only days the file can hold and only checked numbers (out-of-range dates,
// 1e39, NUL bytes and formulas in any column are left out or written as 0).
#include "app_fuzz_support.h"
#include "files/price_file_writer.h"
#include "price_lines_check.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    fuzzapp::startApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const tarvex::PriceFileText file = tarvex::convertClassicHistory(fuzzapp::text(data, size));
    if (file.skipped < 0)
        std::abort();
    fuzzapp::checkPriceLines(file.text, file.days);
    return 0;
}
