/*
 * Builds the request addresses of the quote service from a symbol's market suffix and the
 * configured hosts, and keeps the failure count of each host for one run. The classic builders
 * pick a host by suffix, and every host setting goes through hostBaseUrl before a path is
 * appended. HostHealth is fed by recordFailure and recordSuccess during a run and read through
 * givenUp and givenUpHosts.
 */
#include "market/quote_service.h"

#include "core/text_routines.h"

#include <QDate>
#include <QLocale>
#include <QTimeZone>
#include <QUrl>

namespace tarvex {

namespace {
// Reserved characters such as '&', '=' or '^' are percent-escaped so they cannot split the query,
// while letters, digits and '-._~' stay as they are.
QString encoded(const QString &symbol) {
    return QString::fromLatin1(QUrl::toPercentEncoding(symbol));
}

}  // namespace

QString marketSuffix(const QString &symbol) {
    return GetPieces(symbol, QStringLiteral("."), 2, 2);
}

QString hostBaseUrl(const QString &hostValue) {
    QString base = hostValue.trimmed();
    // Every trailing slash goes, so the appended path, which starts with a slash, never yields a
    // double slash.
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    // Checked before the scheme is added, so an empty setting stays empty instead of becoming a
    // bare scheme.
    if (base.isEmpty())
        return base;
    // Any text holding "://" counts as having a scheme, so an https setting is kept as written.
    if (!base.contains(QLatin1String("://")))
        base.prepend(QLatin1String("http://"));
    return base;
}

DateParts datePartsOf(const QDate &date, const QLocale &locale) {
    // Only the day's padding follows the locale: for 5 March the day is "05" where the short
    // format contains "dd" and "5" otherwise, while the month index is "2" either way.
    const bool twoDigitDay = locale.dateFormat(QLocale::ShortFormat).contains(QLatin1String("dd"));
    return {QString::number(date.month() - 1),
            twoDigitDay ? QStringLiteral("%1").arg(date.day(), 2, 10, QLatin1Char('0'))
                        : QString::number(date.day()),
            QString::number(date.year())};
}

DateParts todayDateParts() {
    return datePartsOf(QDate::currentDate(), QLocale());
}

QString classicHistoryUrl(const QString &symbol, const DateParts &today, const ServiceHosts &hosts) {
    const QString suffix = marketSuffix(symbol);
    // The end of the asked range is today, in parameters d, e and f.
    const QString end = QStringLiteral("d=%1&e=%2&f=%3").arg(today.monthIndex, today.day, today.year);
    const QString s = encoded(symbol);
    // PA goes to tableFr, and L and AS go to tableUk; every other suffix uses the chart host with
    // its own fixed start parameters.
    if (suffix == QLatin1String("PA") || suffix == QLatin1String("L") ||
        suffix == QLatin1String("AS")) {
        const QString &host = suffix == QLatin1String("PA") ? hosts.tableFr : hosts.tableUk;
        return hostBaseUrl(host) + QStringLiteral("/table.csv?a=2&b=16&c=2002&") + end +
               QStringLiteral("&s=") + s + QStringLiteral("&y=0&g=d&ignore=.csv");
    }
    return hostBaseUrl(hosts.chart) + QStringLiteral("/table.csv?s=") + s + QLatin1Char('&') + end +
           QStringLiteral("&g=d&a=4&b=25&c=2002&ignore=.csv");
}

QuoteAnswerLayout classicQuoteLayout(const QString &symbol) {
    // The empty entry matches a symbol without a point, whose suffix is empty, so plain symbols
    // get the main layout.
    static const char *const kMainMarkets[] = {"",   "SS", "SA", "AX", "OL", "ST", "L",
                                               "HK", "BO", "MC", "AS", "MI", "NS"};
    const QString suffix = marketSuffix(symbol);
    // PA and DE are tested first and take the regional layout.
    if (suffix == QLatin1String("PA") || suffix == QLatin1String("DE"))
        return QuoteAnswerLayout::Regional;
    for (const char *market : kMainMarkets)
        if (suffix == QLatin1String(market))
            return QuoteAnswerLayout::Main;
    // A suffix in neither set, for example "XY", gets None.
    return QuoteAnswerLayout::None;
}

QString classicQuoteUrl(const QString &symbol, const ServiceHosts &hosts) {
    const QString s = encoded(symbol);
    switch (classicQuoteLayout(symbol)) {
    case QuoteAnswerLayout::Regional: {
        const QString &host =
            marketSuffix(symbol) == QLatin1String("PA") ? hosts.quoteFr : hosts.quoteDe;
        return hostBaseUrl(host) + QStringLiteral("/d/quotes.csv?s=") + s +
               QStringLiteral("&m=PA&f=snl1d1t1c1ohgvab&e=.csv");
    }
    case QuoteAnswerLayout::Main:
        return hostBaseUrl(hosts.quote) + QStringLiteral("/d/quotes.csv?s=") + s +
               QStringLiteral("&f=sl1d1t1c1ohgvab&e=.csv");
    case QuoteAnswerLayout::None:
        break;
    }
    // None yields an empty address, which callers must take as no request.
    return QString();
}

QString chartUrl(const QString &symbol, const QDateTime &from, const QDateTime &to,
                 const QString &apiHost) {
    // Both moments are sent as whole seconds since the epoch, so any millisecond part is dropped.
    return hostBaseUrl(apiHost) + QStringLiteral("/v8/finance/chart/") + encoded(symbol) +
           QStringLiteral("?period1=%1&period2=%2&interval=1d")
               .arg(from.toSecsSinceEpoch())
               .arg(to.toSecsSinceEpoch());
}

QDateTime historyStart() {
    return QDateTime(QDate(2002, 5, 25), QTime(0, 0), Qt::UTC);
}

QString browserUserAgent() {
    return QStringLiteral(
        "Mozilla/5.0 (X11; Linux x86_64) AppleWebKit/537.36 (KHTML, like Gecko) "
        "Chrome/124.0 Safari/537.36");
}

bool HostHealth::recordFailure(const QString &host, int limit) {
    // A host already given up returns false, so true is reported only once per host in a run.
    if (givenUp_.contains(host))
        return false;
    // A limit below 1 counts as 1. With limit 3, the first two failures return false and the third
    // returns true and lists the host; recordSuccess removes the count, so only failures in a row
    // add up.
    if (++failures_[host] < std::max(1, limit))
        return false;
    givenUp_.append(host);
    return true;
}

QString givenUpText(const QStringList &hosts) {
    if (hosts.isEmpty())
        return QString();
    return QStringLiteral("No usable answer came from %1 several times in a row; it was not asked "
                          "again in this run.")
        .arg(hosts.join(QStringLiteral(", ")));
}

QString hostOf(const QString &url) {
    // The key is the URL's authority, so the same host on another port is counted separately.
    return QUrl(url, QUrl::TolerantMode).authority();
}

void applyProxySetting(HttpClient &client) {
    const AppSettings &settings = appSettings();
    // Only the value 1 turns the proxy on; any other value leaves the client as it is.
    if (settings.proxyOn == 1)
        applyProxy(client, settings.proxyServer, settings.proxyPort);
}

}  // namespace tarvex
