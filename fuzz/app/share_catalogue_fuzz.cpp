// Any country list and country symbol file: no crash, every country names a
// symbol file inside the program folder, every share has a symbol without the
// list's separators, and the intraday page of the shares stays plain ASCII
// with one image at most per share.
#include "app_fuzz_support.h"
#include "files/share_catalogue.h"
#include "market/intraday_page.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    fuzzapp::startApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    fuzzapp::writeFile(QStringLiteral("countries.txt"), data, size);
    fuzzapp::writeFile(QStringLiteral("Fuzz.sym"), data, size);
    const QString folder = tarvex::programFolder() + QLatin1Char('/');
    for (const QString &country : tarvex::readCountryList()) {
        const QString file = tarvex::countrySymbolFile(country);
        if (!file.startsWith(folder) || file.mid(folder.size()).contains(QLatin1Char('/')))
            std::abort();
    }
    const QList<tarvex::SymbolLine> shares = tarvex::readCountryShares(QStringLiteral("Fuzz"));
    for (const tarvex::SymbolLine &share : shares) {
        if (share.symbol.trimmed().isEmpty() || share.symbol.size() > tarvex::kMaxEntryField ||
            share.company.size() > tarvex::kMaxEntryField)
            std::abort();
        for (const QString &field : {share.symbol, share.company})
            if (field.contains(QLatin1Char('\t')) || field.contains(QLatin1Char('|')))
                std::abort();
    }
    const QByteArray page = tarvex::intradayPage(shares, tarvex::ServiceHosts{});
    for (const char c : page)
        if (static_cast<unsigned char>(c) >= 0x80)
            std::abort();
    if (page.count("<img ") > shares.size())
        std::abort();
    return 0;
}
