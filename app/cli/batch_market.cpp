/*
 * Runs the market commands of the command line over a BatchSession. For its lifetime the session
 * sends every program message to the error stream, counts the messages and reads the application
 * settings into two HTTP clients. Each command builds a session, loads the shares where it needs
 * them, and hands the quote table or its symbols to the same download, refresh or page code the
 * window uses. Per-share lines go to the output and failures to the error stream. The exit status,
 * 0 or 1, comes from the summaries the shared code returns.
 */
#include "cli/batch_market.h"

#include "core/cell_table.h"
#include "core/program_folder.h"
#include "files/app_settings.h"
#include "market/history_download.h"
#include "market/intraday_page.h"
#include "market/quote_refresh.h"
#include "market/quote_table.h"
#include "market/web_links.h"
#include "platform/http_client.h"
#include "platform/message.h"


namespace tarvex {

namespace {

// Flushes after each line, so every line shows as soon as it is written, even when the stream is
// piped.
void printLine(std::FILE *stream, const QString &line) {
    std::fputs(line.toLocal8Bit().constData(), stream);
    std::fputc('\n', stream);
    std::fflush(stream);
}

// The settings, the two HTTP clients and the quote table, filled from the
// symbol file; messages go to the error stream instead of a dialog.
class BatchSession {
public:
    explicit BatchSession(std::FILE *err) : err_(err) {
        // The handler answers Ok to every message, so no code waits on a question. The handler in
        // place before is kept and put back by the destructor.
        previous_ = setMessageHandler([this](const Message &message) {
            printLine(err_, QStringLiteral("tarvex: ") + message.title + QStringLiteral(": ") +
                                message.text);
            // The count lets loadShares tell whether loading the symbol file raised any message.
            ++messages_;
            return MessageAnswer::Ok;
        });
        appSettings().path = appSettingsPath();
        ReadAppSettings(quoteClient_, downloadClient_);
    }
    ~BatchSession() { setMessageHandler(std::move(previous_)); }

    // False when the symbol file could not be read.
    bool loadShares(const QString &symbolFile) {
        const QString file = symbolFile.isEmpty() ? appSettings().defaultSymbolFile : symbolFile;
        if (file.isEmpty()) {
            printLine(err_, QStringLiteral("tarvex: no symbol file: give --symbols FILE or set a "
                                           "default symbol file"));
            return false;
        }
        // Success is judged by silence: any message raised while the file loads, even one that is
        // only a warning, makes this return false.
        const int before = messages_;
        LoadSymbolFile(quotes_, file);
        return messages_ == before;
    }

    CellTable &quotes() { return quotes_; }
    HttpClient &quoteClient() { return quoteClient_; }
    HttpClient &downloadClient() { return downloadClient_; }

private:
    std::FILE *err_;
    CellTable quotes_;
    HttpClient quoteClient_;
    HttpClient downloadClient_;
    MessageHandler previous_;
    int messages_ = 0;
};

}  // namespace

int runDownloadCommand(const QString &symbolFile, std::FILE *out, std::FILE *err) {
    BatchSession session(err);
    if (!session.loadShares(symbolFile))
        return 1;
    HistoryDownload download(session.downloadClient());
    // Every share on the output; a failed one also on the error stream.
    download.onShareDone = [out, err](const ShareDownload &share) {
        QString line = share.symbol + QLatin1Char('\t');
        if (share.outcome == ShareDownload::Outcome::Updated) {
            line += QStringLiteral("updated\t%1 days").arg(share.days);
            if (share.skipped > 0)
                line += QStringLiteral(", %1 lines left out").arg(share.skipped);
        } else {
            line += QStringLiteral("failed\t") + share.error;
            printLine(err, QStringLiteral("tarvex: ") + share.symbol + QStringLiteral(": ") + share.error);
        }
        printLine(out, line);
    };
    const DownloadSummary summary = download.run(gridSymbols(session.quotes()));
    QString text = summary.text();
    if (summary.skippedLines > 0)
        text += QStringLiteral(" %1 lines left out.").arg(summary.skippedLines);
    printLine(out, text);
    if (!summary.hostsGivenUp.isEmpty())
        printLine(err, QStringLiteral("tarvex: ") + givenUpText(summary.hostsGivenUp));
    if (summary.stoppedEarly)
        printLine(err, QStringLiteral("tarvex: the download stopped early"));
    // A failed share or a download that stopped early gives 1. Lines left out do not change the
    // status.
    return summary.failed == 0 && !summary.stoppedEarly ? 0 : 1;
}

int runRefreshCommand(const QString &symbolFile, std::FILE *out, std::FILE *err) {
    BatchSession session(err);
    if (!session.loadShares(symbolFile))
        return 1;
    QuoteRefresh refresh(session.quotes(), session.quoteClient());
    // After the refresh, every row of the table is printed with its cells joined by TAB.
    const RefreshSummary summary = refresh.refreshCommand();
    const CellTable &quotes = session.quotes();
    for (int row = 0; row < quotes.rows(); ++row) {
        QStringList cells;
        for (int col = 0; col < quotes.cols(); ++col)
            cells.append(quotes.textMatrix(row, col));
        printLine(out, cells.join(QLatin1Char('\t')));
    }
    for (const QString &failure : summary.failures)
        printLine(err, QStringLiteral("tarvex: ") + failure);
    if (!summary.hostsGivenUp.isEmpty())
        printLine(err, QStringLiteral("tarvex: ") + givenUpText(summary.hostsGivenUp));
    return summary.failed == 0 && !summary.stoppedEarly ? 0 : 1;
}

// Needs no shares. Each item of the web link list is turned into an address from the symbol and
// the configured hosts. An item with no valid address is reported and sets the status to 1, but
// the items after it are still printed.
int runLinksCommand(const QString &symbol, std::FILE *out, std::FILE *err) {
    BatchSession session(err);
    const QStringList items = webLinkItems();
    int status = 0;
    for (int item = 0; item < items.size(); ++item) {
        const QUrl address = webLinkUrl(item, symbol, appSettings().hosts);
        if (!address.isValid()) {
            printLine(err, QStringLiteral("tarvex: no web address for %1 (%2): check the web hosts "
                                          "in the settings file")
                               .arg(items.at(item), symbol));
            status = 1;
            continue;
        }
        printLine(out, items.at(item) + QLatin1Char('\t') + address.toString(QUrl::FullyEncoded));
    }
    return status;
}

int runIntradayPageCommand(std::FILE *out, std::FILE *err) {
    BatchSession session(err);
    if (!session.loadShares(QString()))
        return 1;
    QString error;
    // The page always covers the default symbol file's shares, because loadShares was given an
    // empty name. An empty page means failure, with the reason in `error`.
    const QString page =
        writeIntradayPage(intradayShares(session.quotes().rows()), appSettings().hosts, error);
    if (page.isEmpty()) {
        printLine(err, QStringLiteral("tarvex: the intraday page could not be written: ") + error);
        return 1;
    }
    printLine(out, page);
    return 0;
}

}  // namespace tarvex
