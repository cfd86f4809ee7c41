// The quote service as the history download and the quote refresh see it: the
// market suffix of a symbol, the price file a symbol is stored in, the date
// parts of today, the request addresses of both protocols and the fetch that
// waits and tries again when the service asks it to slow down.
#pragma once

#include "files/app_settings.h"
#include "platform/http_client.h"

#include <QDateTime>
#include <QString>

namespace tarvex {

// The text between the first and the second point of the symbol; empty when
// it has no point.
QString marketSuffix(const QString &symbol);

// The price file of a symbol, inside the program folder: "NOK1V.HE" gives
// "NOK1V_HE.txt" (text before the first point, "_", the suffix), a symbol
// without a point gives the symbol plus ".txt". Empty when the symbol gives no
// safe file name: an empty name, "/", "\", "..", NUL or a control character.
QString priceFileName(const QString &symbol);

// "host[:port]" becomes "http://host[:port]"; a value with a scheme is kept.
// Trailing slashes are removed. Empty stays empty.
QString hostBaseUrl(const QString &hostValue);

// Today's month index (month - 1), day and year as the short date form writes
// them (a leading zero of the day stays).
struct DateParts {
    QString monthIndex;
    QString day;
    QString year;
};
// From a short date text, its separator and its order (1 month first, 2 day
// first). A year written with two digits is widened to the four digits of
// `fullYear`, as the service reads a two-digit year as a year of the first
// century.
DateParts datePartsOf(const QString &shortDate, const QString &separator, int order, int fullYear);
// The same for today in the current locale's short date form.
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
// service answers 429 (too many requests) or a 5xx status.
struct RetryPolicy {
    int attempts = 3;     // in all, the first one included
    int firstWaitMs = 2000;  // doubled after each retry
};
HttpResult fetchWithRetry(HttpClient &client, const QString &url, const RetryPolicy &policy);

// Gives the client the proxy of the settings in memory when the proxy is on.
void applyProxySetting(HttpClient &client);

}  // namespace tarvex
