// The history download: for every share of the grid, its daily prices from
// 2002 until today, fetched with the download's own HTTP client and written
// as the share's text price file in the program folder. Several shares are
// fetched at once (FetchQueue), never more to one host than the service
// tolerates. A share whose request fails, whose answer holds no usable day or
// whose symbol gives no safe file name keeps its previous file; the download
// goes on with the next share. A host that stops answering is given up for
// the rest of the run; stop() (the user) and a wait ended by the program
// quitting end the download, and the shares not fetched by then keep their
// files.
#pragma once

#include "market/fetch_queue.h"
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
    int notFetched = 0;      // shares left when the download stopped
    bool stoppedEarly = false;  // the client was busy, the user stopped, or the program is quitting
    bool stoppedByUser = false;
    QList<ShareDownload> shares;  // in the order of the symbols, the ones reached
    QStringList hostsGivenUp;   // hosts that stopped answering, in the order given up
    // "Done. 3 shares updated, 1 failed." ("Stopped. ..." when stopped, with
    // the shares not fetched).
    QString text() const;
    // "SYMBOL: reason" of every share that failed, in share order.
    QStringList failures() const;
};

class HistoryDownload {
public:
    explicit HistoryDownload(HttpClient &client) : client_(client) {}

    // Called as each share is finished, with the number finished so far, the
    // number of shares and the share; and with each share's result in the
    // order of the symbols (a share's result waits for those before it).
    std::function<void(int finished, int total, const QString &symbol)> onProgress;
    std::function<void(const ShareDownload &)> onShareDone;

    RetryPolicy retry;
    FetchLimits limits;

    // Downloads the shares, requested in the given order, with the protocol,
    // hosts and proxy of the settings in memory.
    DownloadSummary run(const QStringList &symbols);
    bool running() const { return queue_ != nullptr; }
    // Ends a running download (from a click handled while it waits).
    void stop();

    // One share on its own; `today` is used by the classic protocol.
    ShareDownload downloadShare(const QString &symbol, const DateParts &today);

private:
    // The request of a share; empty with share.error set when it has none.
    QString requestOf(ShareDownload &share, const DateParts &today) const;
    // The answer turned into the share's price file.
    void store(ShareDownload &share, const HttpResult &answer) const;

    HttpClient &client_;
    HostHealth hosts_;
    FetchQueue *queue_ = nullptr;
};


}  // namespace tarvex
