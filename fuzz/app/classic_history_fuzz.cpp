// Any classic history answer and its conversion to price-file text: no crash,
// one line per converted day after the heading, and only numbers and dates in
// the day lines' first fields.
#include "app_fuzz_support.h"
#include "files/price_file_writer.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    fuzzapp::startApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const tarvex::PriceFileText file = tarvex::convertClassicHistory(fuzzapp::text(data, size));
    if (file.days < 0 || file.skipped < 0)
        std::abort();
    if (file.days > 0) {
        const QList<QByteArray> lines = file.text.split('\n');
        // Heading, the days, and the empty piece after the last line end.
        if (lines.size() != file.days + 2)
            std::abort();
        for (qsizetype i = 1; i <= file.days; ++i) {
            const QList<QByteArray> fields = lines.at(i).trimmed().split(',');
            if (fields.size() < 5)
                std::abort();
            for (qsizetype f = 1; f < 5; ++f)
                if (!tarvex::isPriceNumber(QString::fromLatin1(fields.at(f))))
                    std::abort();
        }
    }
    return 0;
}
