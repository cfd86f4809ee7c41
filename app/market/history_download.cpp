/*
 * Downloads each share's daily price history and writes it as a price file in the program folder.
 * run() asks requestOf() for each symbol's address, puts the requests in a FetchQueue that shares
 * this object's HostHealth, and sends each answer through store(), which parses it by protocol and
 * writes the file. Progress is reported as answers finish, but onShareDone is called in symbol
 * order. queue_ points at the running queue only while run() waits, so stop() can reach it and a
 * second run() started meanwhile is refused.
 */
#include "market/history_download.h"

#include "core/program_folder.h"
#include "files/price_file_writer.h"
#include "market/quote_service_chart.h"
#include "platform/http_client.h"

#include <QDateTime>

namespace tarvex {

// Only stoppedByUser picks the first word. For example, 3 updated and 1 failed gives "Done. 3
// shares updated, 1 failed.", and 2 shares not fetched append " 2 not fetched."
QString DownloadSummary::text() const {
    QString text = QStringLiteral("%1 %2 shares updated, %3 failed.")
                       .arg(stoppedByUser ? QStringLiteral("Stopped.") : QStringLiteral("Done."))
                       .arg(updated)
                       .arg(failed);
    if (notFetched > 0)
        text += QStringLiteral(" %1 not fetched.").arg(notFetched);
    return text;
}

// Both Failed and Unsafe shares are listed. Interrupted shares never reach `shares`, because run()
// leaves them out.
QStringList DownloadSummary::failures() const {
    QStringList lines;
    for (const ShareDownload &share : shares)
        if (share.outcome != ShareDownload::Outcome::Updated)
            lines.append(share.symbol + QStringLiteral(": ") + share.error);
    return lines;
}

// share.file is set before the address is built, so store() always has a target. The chart
// protocol asks from historyStart() to the current UTC time, and the classic protocol uses
// `today`.
QString HistoryDownload::requestOf(ShareDownload &share, const DateParts &today) const {
    const QString name = priceFileName(share.symbol);
    if (name.isEmpty()) {
        share.outcome = ShareDownload::Outcome::Unsafe;
        share.error = priceFileRefusal(share.symbol);
        return QString();
    }
    share.file = inProgramFolder(name);
    const AppSettings &settings = appSettings();
    return settings.protocol == QuoteProtocol::Chart
               ? chartUrl(share.symbol, historyStart(), QDateTime::currentDateTimeUtc(), settings.hosts.api)
               : classicHistoryUrl(share.symbol, today, settings.hosts);
}

// The outcome stays Failed on every early return, so only a successful write makes it Updated. A
// failed answer copies its interrupted flag so that run() counts the share as not fetched rather
// than failed.
void HistoryDownload::store(ShareDownload &share, const HttpResult &answer) const {
    if (!answer.ok) {
        share.interrupted = answer.interrupted;
        share.error = answer.error;
        return;
    }
    PriceFileText text;
    if (appSettings().protocol == QuoteProtocol::Chart) {
        ChartHistory history = parseChartHistory(answer.body);
        if (!history.ok) {
            share.error = history.error;
            return;
        }
        text = std::move(history.file);
    } else {
        text = convertClassicHistory(answer.body);
    }
    share.days = text.days;
    share.skipped = text.skipped;
    if (text.days == 0) {
        share.error = QStringLiteral("the answer holds no price lines");
        return;
    }
    QString error;
    if (!writePriceFile(share.file, text.text, error)) {
        share.error = error;
        return;
    }
    share.outcome = ShareDownload::Outcome::Updated;
}

// Builds a one-job queue of its own and blocks until its answer is stored. queue_ is not set and
// hosts_ is not reset here, so the host health left by the last run() still applies.
ShareDownload HistoryDownload::downloadShare(const QString &symbol, const DateParts &today) {
    ShareDownload share;
    share.symbol = symbol;
    const QString url = requestOf(share, today);
    if (url.isEmpty())
        return share;
    applyProxySetting(client_);
    client_.setUserAgent(appSettings().protocol == QuoteProtocol::Chart ? browserUserAgent() : QString());
    FetchQueue queue(client_, retry, hosts_, limits);
    queue.add(url, [this, &share](const HttpResult &answer) { store(share, answer); });
    queue.run();
    return share;
}

// Has effect only while run() is waiting. The queue ends every unfinished request as interrupted,
// and run() then reports stoppedByUser.
void HistoryDownload::stop() {
    if (queue_)
        queue_->stop(QStringLiteral("stopped before its answer came"));
}

DownloadSummary HistoryDownload::run(const QStringList &symbols) {
    DownloadSummary summary;
    // A client still busy with an earlier request, or a download already
    // running (a click handled while it waits): nothing is asked for.
    if (client_.busy() || queue_) {
        summary.stoppedEarly = true;
        summary.notFetched = static_cast<int>(symbols.size());
        return summary;
    }
    // A fresh HostHealth, so a host given up in an earlier run is tried again.
    hosts_ = HostHealth{};
    applyProxySetting(client_);
    client_.setUserAgent(appSettings().protocol == QuoteProtocol::Chart ? browserUserAgent() : QString());
    const DateParts today = todayDateParts();
    const int total = static_cast<int>(symbols.size());

    // `shares` and `finished` are indexed like `symbols`, and `reported` is the first share whose
    // result has not yet been passed to onShareDone.
    std::vector<ShareDownload> shares(symbols.size());
    std::vector<bool> finished(symbols.size(), false);
    int finishedCount = 0;
    size_t reported = 0;
    // Results are told in share order: each waits for the ones before it.
    const auto finish = [&](size_t index) {
        finished[index] = true;
        ++finishedCount;
        if (onProgress)
            onProgress(finishedCount, total, shares[index].symbol);
        // Finishing in the order 2, 0, 1 reports nothing after 2, share 0 after 0, and shares 1
        // and 2 after 1. Interrupted shares advance `reported` but are not passed on.
        for (; reported < shares.size() && finished[reported]; ++reported)
            if (onShareDone && !shares[reported].interrupted)
                onShareDone(shares[reported]);
    };

    FetchQueue queue(client_, retry, hosts_, limits);
    queue_ = &queue;
    for (size_t i = 0; i < shares.size(); ++i) {
        shares[i].symbol = symbols.at(static_cast<qsizetype>(i));
        const QString url = requestOf(shares[i], today);
        // A symbol with no safe file name finishes at once, before any request is sent.
        if (url.isEmpty()) {
            finish(i);
            continue;
        }
        queue.add(url, [&, i](const HttpResult &answer) {
            store(shares[i], answer);
            finish(i);
        });
    }
    const bool whole = queue.run();
    queue_ = nullptr;

    // run() returning false means the program is quitting. In that case run() itself called
    // stop(), so stopped() is true but stoppedByUser stays false.
    summary.stoppedByUser = whole && queue.stopped();
    summary.stoppedEarly = !whole || queue.stopped();
    for (ShareDownload &share : shares) {
        // A share whose answer never came was not fetched: it is no failure.
        if (share.interrupted) {
            ++summary.notFetched;
            continue;
        }
        if (share.outcome == ShareDownload::Outcome::Updated)
            ++summary.updated;
        else
            ++summary.failed;
        summary.skippedLines += share.skipped;
        summary.shares.append(std::move(share));
    }
    summary.hostsGivenUp = hosts_.givenUpHosts();
    return summary;
}

}  // namespace tarvex
