// The quote refresh: asks the quote service for every share of SymbolList,
// one after another on the refresh's own HTTP client, and writes each answer
// into the share's row of the quote table (change, last, bid, ask, high, low,
// volume). Blank symbols are passed over; a host that stops answering is not
// asked again in the same refresh. Views of the table are told of the changes only every 15 shares
// and at the end, and the table is sorted by symbol afterwards. A failed request or an answer that does not
// parse leaves the share's row as it was.
#pragma once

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
    bool stoppedEarly = false;   // the client was still busy
    bool alreadyRunning = false; // a refresh was under way; nothing was done
    QStringList failures;   // "SYMBOL: reason"
    QStringList hostsGivenUp;  // hosts that stopped answering during the refresh
};

class QuoteRefresh {
public:
    QuoteRefresh(CellTable &quotes, HttpClient &client) : quotes_(quotes), client_(client) {}

    RetryPolicy retry;
    // Told the moment a refresh has gone through all shares.
    std::function<void(const QDateTime &)> onRefreshed;

    // The refresh command: updatedatayh, then the table shown again and
    // sorted by symbol. A call while a refresh runs (a
    // timer tick or a click handled meanwhile) does nothing.
    RefreshSummary refreshCommand();
    bool running() const { return running_; }

    // Requests every share of SymbolList and parses the answers.
    RefreshSummary updatedatayh();

    // Parses one classic answer line and writes it into the grid; false (and
    // nothing changed) when it does not parse.
    bool updyahoo2(const QString &answer);

    // Writes the eleven quote fields (symbol, last, date, time, change, open,
    // high, low, volume, ask, bid) into the grid.
    bool applyQuoteFields(const QStringList &fields);

private:
    bool refreshShare(const QString &symbol, QString &error);

    CellTable &quotes_;
    HttpClient &client_;
    HostHealth hosts_;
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
