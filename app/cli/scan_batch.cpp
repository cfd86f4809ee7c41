/*
 * Runs the scans without a window. A temporary message handler prints every library message to the
 * error stream and counts it. The settings are read to find the default symbol file, which fills a
 * CellTable. A Scanner over that table prints each hit to the output stream and each skipped share
 * to the error stream. The exit status is 1 when a share was skipped or any message was counted.
 */
#include "cli/scan_batch.h"

#include "core/cell_table.h"
#include "core/program_folder.h"
#include "files/app_settings.h"
#include "market/quote_table.h"
#include "platform/http_client.h"
#include "platform/message.h"
#include "scanner/scanner.h"

namespace tarvex {

namespace {

void printLine(std::FILE *stream, const QString &line) {
    std::fputs(line.toLocal8Bit().constData(), stream);
    std::fputc('\n', stream);
}

}  // namespace

int runScanCommand(std::FILE *out, std::FILE *err) {
    int messages = 0;
    const MessageHandler previous = setMessageHandler([err, &messages](const Message &message) {
        printLine(err, QStringLiteral("tarvex: ") + message.title + QStringLiteral(": ") + message.text);
        ++messages;
        return MessageAnswer::Ok;
    });
    // Its destructor puts the previous handler back, so the early returns below restore it as well
    // as the last one.
    struct Restore {
        MessageHandler handler;
        ~Restore() { setMessageHandler(std::move(handler)); }
    } restore{previous};

    // The settings give the default symbol file (the clients only take the proxy).
    HttpClient quoteClient, downloadClient;
    appSettings().path = appSettingsPath();
    ReadAppSettings(quoteClient, downloadClient);
    const QString symbolFile = appSettings().defaultSymbolFile;
    if (symbolFile.isEmpty()) {
        printLine(err, QStringLiteral("tarvex: no default symbol file is set"));
        return 1;
    }
    CellTable quotes;
    LoadSymbolFile(quotes, symbolFile);
    // Any message raised while the symbol file loads stops the command with status 1 before the
    // scan runs.
    if (messages > 0)
        return 1;
    if (quotes.rows() < 2)
        printLine(err, QStringLiteral("tarvex: the symbol file %1 lists no shares").arg(symbolFile));

    Scanner scanner(quotes, nullptr);
    scanner.onHit = [out](const ScanHit &hit) {
        printLine(out, hit.line + QLatin1Char('\t') + QString::number(hit.volumePercent));
    };
    scanner.onSkipped = [err](const SkippedShare &share) {
        printLine(err, QStringLiteral("tarvex: ") + share.symbol + QStringLiteral(": ") + share.reason);
    };
    scanner.runAll();
    std::fflush(out);
    return scanner.skipped().isEmpty() && messages == 0 ? 0 : 1;
}

}  // namespace tarvex
