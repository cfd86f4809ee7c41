#include "market/history_download.h"

#include "core/program_folder.h"
#include "files/price_file_writer.h"
#include "market/quote_service_chart.h"
#include "platform/http_client.h"

#include <QCoreApplication>
#include <QDateTime>

namespace tarvex {

QString DownloadSummary::text() const {
    return QStringLiteral("Done. %1 shares updated, %2 failed.").arg(updated).arg(failed);
}

ShareDownload HistoryDownload::downloadShare(const QString &symbol, const DateParts &today) {
    ShareDownload share;
    share.symbol = symbol;
    const QString name = priceFileName(symbol);
    if (name.isEmpty()) {
        share.outcome = ShareDownload::Outcome::Unsafe;
        share.error = priceFileRefusal(symbol);
        return share;
    }
    share.file = inProgramFolder(name);

    const AppSettings &settings = appSettings();
    applyProxySetting(client_);
    const bool chart = settings.protocol == QuoteProtocol::Chart;
    client_.setUserAgent(chart ? browserUserAgent() : QString());
    const QString url = chart ? chartUrl(symbol, historyStart(), QDateTime::currentDateTimeUtc(),
                                         settings.hosts.api)
                              : classicHistoryUrl(symbol, today, settings.hosts);
    const HttpResult answer = fetchWithRetry(client_, url, retry, &hosts_);
    if (!answer.ok) {
        share.interrupted = answer.interrupted;
        share.error = answer.error;
        return share;
    }
    QCoreApplication::processEvents();

    PriceFileText text;
    if (chart) {
        ChartHistory history = parseChartHistory(answer.body);
        if (!history.ok) {
            share.error = history.error;
            return share;
        }
        text = std::move(history.file);
    } else {
        text = convertClassicHistory(answer.body);
    }
    share.days = text.days;
    share.skipped = text.skipped;
    if (text.days == 0) {
        share.error = QStringLiteral("the answer holds no price lines");
        return share;
    }
    QString error;
    if (!writePriceFile(share.file, text.text, error)) {
        share.error = error;
        return share;
    }
    QCoreApplication::processEvents();
    share.outcome = ShareDownload::Outcome::Updated;
    return share;
}

DownloadSummary HistoryDownload::run(const QStringList &symbols) {
    DownloadSummary summary;
    hosts_ = HostHealth{};
    const DateParts today = todayDateParts();
    for (const QString &symbol : symbols) {
        if (client_.busy()) {
            summary.stoppedEarly = true;
            break;
        }
        if (onShareStarted)
            onShareStarted(symbol);
        ShareDownload share = downloadShare(symbol, today);
        if (share.outcome == ShareDownload::Outcome::Updated)
            ++summary.updated;
        else
            ++summary.failed;
        summary.skippedLines += share.skipped;
        if (onShareDone)
            onShareDone(share);
        const bool interrupted = share.interrupted;
        summary.shares.append(std::move(share));
        // The program is quitting: no share after this one is asked for.
        if (interrupted) {
            summary.stoppedEarly = true;
            break;
        }
    }
    summary.hostsGivenUp = hosts_.givenUpHosts();
    return summary;
}

}  // namespace tarvex
