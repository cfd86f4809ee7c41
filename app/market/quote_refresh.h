// The quote refresh: asks the quote service for every share of SymbolList on
// the refresh's own HTTP client, several at once (FetchQueue) but never more
// to one host than the service tolerates, and writes each answer into the
// share's row of the quote table (change, last, bid, ask, high, low, volume).
// Blank symbols are passed over; a host that stops answering is not asked
// again in the same refresh. Views of the table are told of the changes only
// every 15 shares and at the end, and the table is sorted by symbol
// afterwards. A failed request or an answer that does not parse leaves the
// share's row as it was.
#pragma once

#include "core/cell_table.h"
#include "market/fetch_queue.h"
#include "market/quote_service.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>

namespace tarvex {

class CellTable;
class HttpClient;

struct RefreshSummary {
    int updated = 0;        // answers written into the grid
    int failed = 0;         // failed requests and answers that did not parse
    int notRequested = 0;   // markets the classic service has no quotes for
    int notFetched = 0;     // shares left when the refresh was stopped
    bool stoppedEarly = false;   // the client was still busy, or the refresh was stopped
    bool alreadyRunning = false; // a refresh was under way; nothing was done
    QStringList failures;   // "SYMBOL: reason"
    QStringList hostsGivenUp;  // hosts that stopped answering during the refresh
};

class QuoteRefresh {
public:
    QuoteRefresh(CellTable &quotes, HttpClient &client) : quotes_(quotes), client_(client) {}

    RetryPolicy retry;
    FetchLimits limits;
    // Told the moment a refresh that brought at least one quote has gone
    // through all shares; a refresh that brought none leaves the time of the
    // last one that did.
    std::function<void(const QDateTime &)> onRefreshed;
    // The order the table is put in after a refresh: by symbol unless the
    // user chose another column.
    int sortColumn = 0;
    GridSort sortOrder = GridSort::StringAscending;
    // Told as each share is finished: the number finished and the number asked for.
    std::function<void(int finished, int total)> onProgress;

    // The refresh command: updatedatayh, then the table shown again and
    // sorted by symbol. A call while a refresh runs (a
    // timer tick or a click handled meanwhile) does nothing.
    RefreshSummary refreshCommand();
    bool running() const { return running_; }
    // Ends a running refresh; the rows not reached keep their values.
    void stop();

    // Requests every share of SymbolList and parses the answers.
    RefreshSummary updatedatayh();

    // Parses one classic answer line and writes it into the grid; false (and
    // nothing changed) when it does not parse.
    bool updyahoo2(const QString &answer);

    // Writes the eleven quote fields (symbol, last, date, time, change, open,
    // high, low, volume, ask, bid) into the grid.
    bool applyQuoteFields(const QStringList &fields);

private:
    // The request of a share, and its answer written into the grid (false
    // with `error` set when it brought no quote).
    QString requestOf(const QString &symbol) const;
    bool applyAnswer(const QString &symbol, const HttpResult &answer, QString &error);

    CellTable &quotes_;
    HttpClient &client_;
    HostHealth hosts_;
    FetchQueue *queue_ = nullptr;
    bool running_ = false;
};

// The largest size a quote value may have: what a single float holds.
inline constexpr double kMaxQuoteValue = 3.4e38;
// True for a finite value not larger than kMaxQuoteValue in size.
bool isQuoteNumber(double value);
// A text field of a quote as the grid shows it (high, low, volume): as
// delivered without surrounding blanks when it is "N/A" or written with
// digits, points, commas, signs and exponents only, at most kMaxNumberLength
// characters and within kMaxQuoteValue; empty otherwise.
QString quoteText(const QString &field);

// The longest leading part of the text that is a decimal number with a point
// (leading blanks skipped); 0 when there is none.
double leadingNumber(const QString &text);

// "2.50 %": the change in percent of the last price with two decimals in the
// current locale's number form; empty when last is not above 0 or the
// percent is not below kMaxChangePercent in size.
inline constexpr double kMaxChangePercent = 1e7;
QString changeText(double last, double change);

}  // namespace tarvex
