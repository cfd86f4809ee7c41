// The quote service as the history download and the quote refresh see it: the
// market suffix of a symbol, the date parts of today, the request addresses of
// both protocols, and how a fetch waits and tries again when the service asks
// it to slow down and gives up on a host that stops answering (FetchQueue
// follows these rules). (The price
// file a symbol is stored in comes from files/price_file_name.h.)
#pragma once

#include "files/app_settings.h"
#include "files/price_file_name.h"
#include "platform/http_client.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <functional>

namespace tarvex {

// The text between the first and the second point of the symbol; empty when
// it has no point.
QString marketSuffix(const QString &symbol);

// "host[:port]" becomes "http://host[:port]"; a value with a scheme is kept.
// Trailing slashes are removed. Empty stays empty.
QString hostBaseUrl(const QString &hostValue);

// Today's month index (month - 1), day and year for the classic history
// request, written from the date's numbers in plain ASCII digits whatever the
// locale writes (its digits, separators or era). The day keeps a leading zero
// when the locale's short date form writes one; the year has four digits.
struct DateParts {
    QString monthIndex;
    QString day;
    QString year;
};
DateParts datePartsOf(const QDate &date, const QLocale &locale);
// The same for today in the current locale.
DateParts todayDateParts();

// The classic history request of a symbol (table.csv), by market suffix.
QString classicHistoryUrl(const QString &symbol, const DateParts &today, const ServiceHosts &hosts);

// The classic quote request (quotes.csv); empty when the market has none.
enum class QuoteAnswerLayout { None, Main, Regional };
QuoteAnswerLayout classicQuoteLayout(const QString &symbol);
QString classicQuoteUrl(const QString &symbol, const ServiceHosts &hosts);

// The chart API request for daily bars between the two moments.
QString chartUrl(const QString &symbol, const QDateTime &from, const QDateTime &to,
                 const QString &apiHost);
// The first day of the history: 25 May 2002.
QDateTime historyStart();

// A User-Agent of a common browser; the chart API refuses bare clients.
QString browserUserAgent();

// A fetch that waits and tries again, a bounded number of times, while the
// service answers 429 (too many requests) or a 5xx status. A Retry-After of
// the answer sets the wait when it is within the cap; a longer one ends the
// tries at once.
struct RetryPolicy {
    int attempts = 3;     // in all, the first one included
    int firstWaitMs = 2000;  // doubled after each retry
    int maxRetryAfterMs = 30000;  // the longest a server's Retry-After is waited for
    // Failed shares in a row after which a host is given up for the run.
    int hostFailureLimit = 3;
    // How a wait is spent; empty waits on a timer while the windows stay
    // responsive (and other requests go on).
    std::function<void(int milliseconds)> wait;
};

// The hosts of one run (a download, a refresh) that stopped answering: after
// `hostFailureLimit` failed fetches in a row (no answer, a time-out, 429 or a
// 5xx status, after the retries) a host is not asked again in that run.
class HostHealth {
public:
    bool givenUp(const QString &host) const { return givenUp_.contains(host); }
    // Counts a failed fetch; true when it made the host given up.
    bool recordFailure(const QString &host, int limit);
    void recordSuccess(const QString &host) { failures_.remove(host); }
    // In the order they were given up.
    const QStringList &givenUpHosts() const { return givenUp_; }

private:
    QHash<QString, int> failures_;
    QStringList givenUp_;
};

// One sentence naming the hosts given up in a run; empty for none.
QString givenUpText(const QStringList &hosts);

// "host:port" of an address, the key of HostHealth.
QString hostOf(const QString &url);

// Gives the client the proxy of the settings in memory when the proxy is on.
void applyProxySetting(HttpClient &client);

}  // namespace tarvex
