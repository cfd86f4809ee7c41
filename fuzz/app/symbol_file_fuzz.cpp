// Any symbol file loaded into the quote table: no crash, the heading first,
// and every share row with a symbol.
#include "app_fuzz_support.h"
#include "core/cell_table.h"
#include "market/quote_table.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    fuzzapp::startApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    fuzzapp::writeFile(QStringLiteral("fuzz.sym"), data, size);
    tarvex::CellTable quotes;
    tarvex::LoadSymbolFile(quotes, QStringLiteral("fuzz.sym"));
    if (quotes.rows() < 1 || quotes.textMatrix(0, 0) != QLatin1String("Symbol"))
        std::abort();
    for (int row = 1; row < quotes.rows(); ++row)
        if (quotes.textMatrix(row, 0).trimmed().isEmpty())
            std::abort();
    return 0;
}
