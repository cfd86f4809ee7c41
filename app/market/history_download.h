// The history download: for every share of the grid, its daily prices from
// 2002 until today, fetched with the download's own HTTP client and written
// as the share's text price file in the program folder. A share whose request
// fails, whose answer holds no usable day or whose symbol gives no safe file
// name keeps its previous file; the download goes on with the next share. A
// host that stops answering is given up for the rest of the run, and a wait
// ended by the program quitting ends the download.
#pragma once

#include "market/quote_service.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace tarvex {

class HttpClient;

// What became of one share.
struct ShareDownload {
    enum class Outcome { Updated, Failed, Unsafe };
    QString symbol;
    Outcome outcome = Outcome::Failed;
    int days = 0;      // day lines written
    int skipped = 0;   // lines left out (date or price not usable)
    QString file;      // the price file (absolute)
    QString error;     // why it failed
    bool interrupted = false;  // the wait for the answer was ended (the program is quitting)
};

struct DownloadSummary {
    int updated = 0;
    int failed = 0;          // failed requests and answers, unsafe symbols included
    int skippedLines = 0;
    bool stoppedEarly = false;  // the client was still busy, or the program is quitting
    QList<ShareDownload> shares;
    QStringList hostsGivenUp;   // hosts that stopped answering, in the order given up
    // "Done. 3 shares updated, 1 failed."
    QString text() const;
};

class HistoryDownload {
public:
    explicit HistoryDownload(HttpClient &client) : client_(client) {}

    // Called with the symbol before each share is fetched, and with each
    // share's result.
    std::function<void(const QString &symbol)> onShareStarted;
    std::function<void(const ShareDownload &)> onShareDone;

    RetryPolicy retry;

    // Downloads the shares in the given order, with the protocol, hosts and
    // proxy of the settings in memory.
    DownloadSummary run(const QStringList &symbols);

    // One share; `today` is used by the classic protocol.
    ShareDownload downloadShare(const QString &symbol, const DateParts &today);

private:
    HttpClient &client_;
    HostHealth hosts_;
};


}  // namespace tarvex
